#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/IRenderBackend.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Rect.h"
#include "platform/render/DrawList.h"
#include "platform/runtime/Engine.h"

namespace bw {

class Camera;
class IDrawLayer;
class Renderer;
class TextureBank;

/// Draws the board. At the end of every frame it takes the enabled cameras and renderers of the
/// engine's lasting and active scenes from the engine's rosters (nothing searches the scenes),
/// gives each camera the screen's pixel
/// size, records which renderers some camera sees, and builds the draw list of what the main
/// camera sees. `DrawFrame` then puts that list, and the layers above it, on the backend.
///
/// It runs with or without a backend: without one (headless runs) it still keeps cameras and
/// visibility current, using the screen size it was given, and builds the draw list too unless
/// told that nothing will read it. Allocation-free in a steady frame.
class RenderSystem : public FrameService {
 public:
  /// Registers with `engine`, which must outlive it.
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// The drawing target, or null. Textures are made on it, so it must outlive the render
  /// system or be replaced first (null included); replacing it frees the textures made on the
  /// old one.
  void SetBackend(IRenderBackend* backend);
  IRenderBackend* Backend() const { return _backend; }
  /// The textures made on the backend, or null without one.
  TextureBank* Textures() const { return _textures.get(); }
  /// The size used while there is no backend.
  void SetScreenSize(PixelSize size);
  /// The backend's output size, or the size set for headless runs.
  PixelSize ScreenSize() const;

  /// Gives every camera in `scene` the screen's size. Whoever builds a scene calls it before
  /// starting the scene, so that cameras are right when components first use them.
  void PrepareScene(Scene& scene);
  /// The camera the board is drawn with: as `Camera::Main(engine)`.
  Camera* MainCamera() const;

  /// Whether frames without a backend build the draw list (they do unless told otherwise: tests
  /// and tools read it). A run that never draws turns it off; cameras and what they see are kept
  /// current either way, and with a backend the list is always built.
  void SetHeadlessDrawList(bool build) { _headlessDrawList = build; }

  /// What `BuildDrawList` does; callable on its own between frames (tests, a first picture).
  void BuildFrame();
  /// Clears with the main camera's background (black without one), draws the list of the last
  /// `BuildFrame`, then the layers. Does not present. Call it before game code runs again.
  /// Without a backend it does nothing.
  void DrawFrame();
  const DrawList& List() const { return _list; }

  /// Sprites from this sorting order up are drawn after the layers (over the interface): a
  /// guiding hand that points at a tray entry.
  static constexpr int kOverLayersSortingOrder = 1000;

  /// Layers are drawn after the sprites, in the order added; each must outlive its
  /// registration. Adding one twice has no effect.
  void AddLayer(IDrawLayer& layer);
  void RemoveLayer(IDrawLayer& layer);

  EDrawPart DrawPart() const override { return EDrawPart::Board; }
  void BuildDrawList(const Time& time) override;

 private:
  /// Stands in the lasting scene or the active one.
  bool Shown(const Component& component) const;
  /// Draws the listed items from `first` up to the first one at `endOrder` or above.
  std::size_t DrawItems(const Camera& camera, std::size_t first, int endOrder);
  void Flush();
  /// The enabled renderers, lower sorting orders first and older ones first among equals.
  const std::vector<Renderer*>& RenderersInDrawOrder();

  Engine& _engine;
  IRenderBackend* _backend = nullptr;
  std::unique_ptr<TextureBank> _textures;
  PixelSize _headlessSize{540, 960};
  bool _headlessDrawList = true;

  std::vector<Renderer*> _renderers;
  std::uint64_t _renderersVersion = ~0ull;
  std::vector<Rect> _views;
  DrawList _list;
  Camera* _drawCamera = nullptr;
  LifeWatch _drawCameraWatch;
  std::vector<IDrawLayer*> _layers;

  TextureId _batchTexture = kNoTexture;
  std::vector<Vertex2D> _batchVertices;
  std::vector<int> _batchIndices;
};

}  // namespace bw
