#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/render/DrawContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ISafeAreaSource.h"
#include "platform/ui/UiPainter.h"

namespace bw {

UiSystem::UiSystem(Engine& engine, RenderSystem& render, const std::string& assetsFolder)
    : _engine(engine),
      _render(render),
      _texts(assetsFolder + "/fonts"),
      _slices(assetsFolder + "/sprites"),
      _painter(_texts, _slices) {
  _canvases.reserve(8);
  _graphics.reserve(128);
  _engine.AddService(*this);
  _render.AddLayer(*this);
  Refresh();
}

UiSystem::~UiSystem() {
  _render.RemoveLayer(*this);
  _engine.RemoveService(*this);
  // Text textures are freed only on the backend they came from, and only while it is current.
  _texts.Clear(_render.Backend());
}

void UiSystem::SetSafeAreaSource(const ISafeAreaSource* source) {
  _safeArea = source;
  Refresh();
}

void UiSystem::CollectCanvases(bool liveOnly) {
  _canvases.clear();
  Scene* active = _engine.ActiveScene();
  Scene* scenes[2] = {&_engine.LastingScene(), active};
  for (Scene* scene : scenes) {
    if (!scene) continue;
    for (std::size_t i = 0; i < scene->RootCount(); ++i) {
      GameObject* root = scene->Root(i);
      if (!liveOnly || root->Live()) root->GetComponentsInChildren(_canvases, !liveOnly);
    }
  }
  if (liveOnly) std::erase_if(_canvases, [](Canvas* c) { return !c->IsActiveAndEnabled(); });
  // An insertion sort: stable, and unlike std::stable_sort it needs no buffer in a steady frame.
  for (std::size_t i = 1; i < _canvases.size(); ++i) {
    Canvas* c = _canvases[i];
    std::size_t j = i;
    for (; j > 0 && _canvases[j - 1]->sortingOrder > c->sortingOrder; --j) _canvases[j] = _canvases[j - 1];
    _canvases[j] = c;
  }
}

void UiSystem::Refresh() {
  PixelSize screen = _render.ScreenSize();
  Rect safe{0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  if (_safeArea) safe = _safeArea->SafeArea(screen);
  // Dormant canvases too: a scene being prepared lays out against the real screen when it
  // starts.
  CollectCanvases(false);
  for (Canvas* canvas : _canvases) canvas->SetScreen(screen, safe);
}

void UiSystem::EndOfFrame(const Time&) {
  Refresh();
  _texts.EndFrame(_render.Backend());
}

void UiSystem::CollectGraphics(GameObject& object) {
  if (!object.Live()) return;
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    auto* graphic = dynamic_cast<Graphic*>(object.ComponentAt(i));
    if (graphic && graphic->IsActiveAndEnabled()) _graphics.push_back(graphic);
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectGraphics(*object.Child(i));
}

void UiSystem::Draw(DrawContext& context) {
  // The screen may have changed size since the frame ended (a window resized before drawing).
  Refresh();
  CollectCanvases(true);
  _painter.Begin(context);
  for (Canvas* canvas : _canvases) {
    _graphics.clear();
    CollectGraphics(canvas->GetGameObject());
    for (Graphic* graphic : _graphics) graphic->Paint(_painter);
  }
  _graphics.clear();
}

}  // namespace bw
