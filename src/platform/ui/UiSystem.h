#pragma once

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
/// and safe area when it starts and at the end of every frame, and draws them over the board as
/// a layer of the render system — lower sorting orders first, each canvas's graphics in a
/// depth-first walk, so later siblings lie on top. Touches need nothing from it: graphics are
/// hit targets of the input system.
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
  /// Gives every canvas the current screen and safe area; what the end of a frame does.
  void Refresh();

  TextCache& Texts() { return _texts; }
  SpriteSlices& Slices() { return _slices; }

  void EndOfFrame(const Time& time) override;
  void Draw(DrawContext& context) override;

 private:
  void CollectCanvases(bool liveOnly);
  void CollectGraphics(GameObject& object);

  Engine& _engine;
  RenderSystem& _render;
  const ISafeAreaSource* _safeArea = nullptr;
  TextCache _texts;
  SpriteSlices _slices;
  UiPainter _painter;
  std::vector<Canvas*> _canvases;
  std::vector<Graphic*> _graphics;
};

}  // namespace bw
