/*
 * Tells canvases the screen size and safe area, and paints their graphics in a sorted order that
 * is kept between frames. Screen values reach a canvas through the join hook, through a full
 * Refresh over both scenes, or through RefreshEnabled, which visits the roster alone while nothing
 * has changed. Draw repeats that check, rebuilds the order if the recorded versions no longer
 * match, and then lets the graphics paint between the painter's Begin and End.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <tuple>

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
  _drawOrder.reserve(128);
  _canvasOrders.reserve(8);
  _engine.AddService(*this);
  _render.AddLayer(*this);
  // A canvas enabled during a frame lays out against the real screen at once.
  _engine.Roster<Canvas>().SetJoinHook(
      [this](Component& c) { static_cast<Canvas&>(c).SetScreen(_screen, _safe); });
  // Fills _screen and _safe, which the join hook hands to later canvases, and reaches the canvases
  // already in the scenes.
  Refresh();
}

UiSystem::~UiSystem() {
  // The hook captures this, so it is dropped first; a canvas enabled later would otherwise call
  // into a destroyed system.
  _engine.Roster<Canvas>().SetJoinHook({});
  _render.RemoveLayer(*this);
  _engine.RemoveService(*this);
  // Text places are freed only in the bank they came from, and only while it is current.
  _texts.Clear(_render.Textures());
}

void UiSystem::SetSafeAreaSource(const ISafeAreaSource* source) {
  _safeArea = source;
  Refresh();
}

void UiSystem::CollectCanvases() {
  _canvases.clear();
  Scene* scenes[2] = {&_engine.LastingScene(), _engine.ActiveScene()};
  for (Scene* scene : scenes) {
    if (!scene) continue;
    for (std::size_t i = 0; i < scene->RootCount(); ++i)
      scene->Root(i)->GetComponentsInChildren(_canvases, true);
  }
}

PixelSize UiSystem::CurrentScreen(Rect& safe) const {
  PixelSize screen = _render.ScreenSize();
  safe = {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  // The whole screen set above stands unless a source replaces it.
  if (_safeArea) safe = _safeArea->SafeArea(screen);
  return screen;
}

void UiSystem::Refresh() {
  _screen = CurrentScreen(_safe);
  CollectCanvases();
  for (Canvas* canvas : _canvases) canvas->SetScreen(_screen, _safe);
  // The pointers serve this pass only, as canvases may be destroyed before the next one. Clearing
  // keeps the vector's capacity.
  _canvases.clear();
}

void UiSystem::RefreshEnabled() {
  Rect safe;
  PixelSize screen = CurrentScreen(safe);
  // A change goes through Refresh because dormant canvases need the new values too, and the roster
  // walk below would miss them.
  if (screen.width != _screen.width || screen.height != _screen.height || safe.x != _safe.x ||
      safe.y != _safe.y || safe.width != _safe.width || safe.height != _safe.height) {
    Refresh();
    return;
  }
  const ComponentRoster& canvases = _engine.Roster<Canvas>();
  for (std::size_t i = 0; i < canvases.Size(); ++i)
    static_cast<Canvas*>(canvases.At(i))->SetScreen(screen, safe);
}

void UiSystem::BuildDrawList(const Time&) {
  RefreshEnabled();
  // Each call ages the cached texts by one frame, so it stays out of Draw, which repeats only
  // RefreshEnabled.
  _texts.EndFrame(_render.Textures());
}

bool UiSystem::DrawOrderStale() const {
  Scene* active = _engine.ActiveScene();
  if (_engine.Roster<Graphic>().Version() != _graphicsVersion ||
      _engine.Roster<Canvas>().Version() != _canvasesVersion ||
      _engine.LastingScene().HierarchyVersion() != _lastingHierarchy || active != _activeScene ||
      (active && active->HierarchyVersion() != _activeHierarchy))
    return true;
  const ComponentRoster& canvases = _engine.Roster<Canvas>();
  for (std::size_t i = 0; i < canvases.Size(); ++i) {
    // sortingOrder is a plain field that moves no version, so it is compared by value. Indexing
    // _canvasOrders by roster position relies on the version test above having ruled out a changed
    // roster.
    if (static_cast<const Canvas*>(canvases.At(i))->sortingOrder != _canvasOrders[i]) return true;
  }
  return false;
}

void UiSystem::SortDrawOrder() {
  Scene* active = _engine.ActiveScene();
  const ComponentRoster& graphics = _engine.Roster<Graphic>();
  const ComponentRoster& canvases = _engine.Roster<Canvas>();
  _graphicsVersion = graphics.Version();
  _canvasesVersion = canvases.Version();
  _lastingHierarchy = _engine.LastingScene().HierarchyVersion();
  _activeScene = active;
  _activeHierarchy = active ? active->HierarchyVersion() : 0;
  _canvasOrders.clear();
  for (std::size_t i = 0; i < canvases.Size(); ++i)
    _canvasOrders.push_back(static_cast<const Canvas*>(canvases.At(i))->sortingOrder);

  _drawOrder.clear();
  for (std::size_t i = 0; i < graphics.Size(); ++i) {
    auto* graphic = static_cast<Graphic*>(graphics.At(i));
    const Scene* scene = graphic->GetScene();
    // The lasting scene ranks 0, the active one 1, and anything else -1, which is skipped. The
    // null test matters when no scene is active: a graphic without a scene would otherwise match
    // it and rank 1.
    const int rank = scene == &_engine.LastingScene() ? 0 : scene && scene == active ? 1 : -1;
    if (rank < 0) continue;
    // A graphic belongs to the nearest enabled canvas above it; with none it is not drawn.
    const Canvas* canvas = nullptr;
    for (const GameObject* o = &graphic->GetGameObject(); o && !canvas; o = o->Parent()) {
      const Canvas* c = o->GetComponent<Canvas>();
      // A disabled canvas does not end the walk: its graphics fall to the next enabled canvas
      // further up.
      if (c && c->IsActiveAndEnabled()) canvas = c;
    }
    if (!canvas) continue;
    const GameObject& object = graphic->GetGameObject();
    // The position among the object's components separates two graphics on one object, since
    // std::sort does not keep equal entries in their original order.
    std::size_t index = 0;
    while (index < object.ComponentCount() && object.ComponentAt(index) != graphic) ++index;
    _drawOrder.push_back({graphic, canvas, rank, index});
  }
  // Lower sorting orders first; then the lasting scene's canvases before the active scene's,
  // canvases in tree order, and each canvas's graphics in tree order.
  std::sort(_drawOrder.begin(), _drawOrder.end(), [](const DrawEntry& a, const DrawEntry& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder)
      return a.canvas->sortingOrder < b.canvas->sortingOrder;
    // Ranks are compared before tree order, so the tree comparisons below are left to graphics of
    // the same scene.
    if (a.sceneRank != b.sceneRank) return a.sceneRank < b.sceneRank;
    if (a.canvas != b.canvas)
      return Scene::TreeOrderLess(a.canvas->GetGameObject(), b.canvas->GetGameObject());
    const GameObject& x = a.graphic->GetGameObject();
    const GameObject& y = b.graphic->GetGameObject();
    if (&x != &y) return Scene::TreeOrderLess(x, y);
    return a.componentIndex < b.componentIndex;
  });
}

void UiSystem::Draw(DrawContext& context) {
  // The screen may have changed size since the frame ended (a window resized before drawing).
  RefreshEnabled();
  // The entries hold raw pointers, so this test must come before the loop: a graphic that has left
  // the roster must be gone from the list before anything is painted.
  if (DrawOrderStale()) SortDrawOrder();
  _painter.Begin(context);
  for (const DrawEntry& entry : _drawOrder) entry.graphic->Paint(_painter);
  _painter.End();
}

}  // namespace bw
