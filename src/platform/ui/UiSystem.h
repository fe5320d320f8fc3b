#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/IDrawLayer.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/SpriteSlices.h"
#include "platform/ui/TextCache.h"
#include "platform/ui/UiPainter.h"

namespace bw {

class Canvas;
class GameObject;
class Graphic;
class ISafeAreaSource;
class RenderSystem;

/// Runs the canvases of the engine's lasting and active scenes: tells each the screen's size
/// and safe area when it is enabled and at the end of every frame, and draws them over the board
/// as a layer of the render system — lower sorting orders first, each canvas's graphics in the
/// order of a depth-first walk, so later siblings lie on top. Canvases and graphics come from the
/// engine's rosters; the draw order is kept between frames and sorted again only when a graphic
/// or canvas comes or goes, an object moves in its tree or a canvas's order changes. Touches need
/// nothing from it: graphics are hit targets of the input system.
///
/// Registers with both `engine` and `render`, which must outlive it. Owns the text textures,
/// made on the render system's backend: destroy it, or let it see another backend, before that
/// backend goes.
class UiSystem : public FrameService, public IDrawLayer {
 public:
  /// `assetsFolder` holds `fonts/` and `sprites/manifest.json`.
  UiSystem(Engine& engine, RenderSystem& render, const std::string& assetsFolder);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// The safe area's source; null (the default) is the whole screen. Must outlive its use.
  void SetSafeAreaSource(const ISafeAreaSource* source);
  /// Gives every canvas of the lasting and active scenes the current screen and safe area,
  /// dormant ones too: a scene being prepared lays out against the real screen when it starts.
  void Refresh();

  TextCache& Texts() { return _texts; }
  SpriteSlices& Slices() { return _slices; }

  EDrawPart DrawPart() const override { return EDrawPart::Interface; }
  void BuildDrawList(const Time& time) override;
  void Draw(DrawContext& context) override;

 private:
  struct DrawEntry {
    Graphic* graphic;
    const Canvas* canvas;
    int sceneRank;
    std::size_t componentIndex;
  };

  void CollectCanvases();
  /// What the end of every frame does: the enabled canvases get the screen; all of them when
  /// the screen or the safe area changed.
  void RefreshEnabled();
  PixelSize CurrentScreen(Rect& safe) const;
  bool DrawOrderStale() const;
  void SortDrawOrder();

  Engine& _engine;
  RenderSystem& _render;
  const ISafeAreaSource* _safeArea = nullptr;
  TextCache _texts;
  SpriteSlices _slices;
  UiPainter _painter;
  std::vector<Canvas*> _canvases;
  PixelSize _screen{0, 0};
  Rect _safe;

  std::vector<DrawEntry> _drawOrder;
  /// What the draw order was sorted against.
  std::uint64_t _graphicsVersion = ~0ull;
  std::uint64_t _canvasesVersion = ~0ull;
  std::uint64_t _lastingHierarchy = ~0ull;
  std::uint64_t _activeHierarchy = ~0ull;
  const Scene* _activeScene = nullptr;
  std::vector<int> _canvasOrders;
};

}  // namespace bw
