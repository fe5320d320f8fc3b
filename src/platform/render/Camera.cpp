#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/runtime/Engine.h"
#include "platform/scene/Scene.h"

namespace bw {
namespace {
// A view with no height would turn every conversion into infinities; the smallest view keeps
// the numbers finite while the scene's mistake is found.
constexpr float kSmallestSize = 1e-3f;
}  // namespace

float Camera::DesignHalfHeight() const { return std::max(orthographicSize, kSmallestSize); }

float Camera::HalfHeight() const {
  const float design = DesignHalfHeight();
  const float w = static_cast<float>(_pixelWidth);
  const float h = static_cast<float>(_pixelHeight);
  // A screen narrower than the design keeps the design's width and shows more height. The
  // design's own shape keeps the design's height exactly, with no rounding on the way.
  if (w >= kDesignAspect * h) return design;
  return design * kDesignAspect * h / w;
}

ComponentRoster* Camera::RosterOf(Engine& engine) { return &engine.Roster<Camera>(); }

namespace {
// The enabled camera on the first active object tagged "MainCamera", found by walking the scene.
Camera* SearchMain(const Scene& scene) {
  GameObject* tagged = scene.FindWithTag(Camera::kMainCameraTag);
  if (!tagged) return nullptr;
  Camera* camera = tagged->GetComponent<Camera>();
  return camera && camera->Enabled() ? camera : nullptr;
}

// The same camera taken from the engine's enabled cameras; the walk is left for a scene that has
// none of them enabled (one still waking up, or one without a main camera).
Camera* MainAmongEnabled(const ComponentRoster& cameras, const Scene& scene) {
  Camera* found = nullptr;
  for (std::size_t i = 0; i < cameras.Size(); ++i) {
    auto* camera = static_cast<Camera*>(cameras.At(i));
    const GameObject& object = camera->GetGameObject();
    if (object.GetScene() != &scene || !object.CompareTag(Camera::kMainCameraTag)) continue;
    if (!found || Scene::TreeOrderLess(object, found->GetGameObject())) found = camera;
  }
  return found ? found : SearchMain(scene);
}
}  // namespace

Camera* Camera::Main(const Scene& scene) {
  Engine* engine = scene.GetEngine();
  return engine ? MainAmongEnabled(engine->Roster<Camera>(), scene) : SearchMain(scene);
}

Camera* Camera::Main(Engine& engine) {
  const ComponentRoster& cameras = engine.Roster<Camera>();
  if (Scene* active = engine.ActiveScene()) {
    if (Camera* camera = MainAmongEnabled(cameras, *active)) return camera;
  }
  return MainAmongEnabled(cameras, engine.LastingScene());
}

void Camera::SetPixelSize(int width, int height) {
  _pixelWidth = std::max(width, 1);
  _pixelHeight = std::max(height, 1);
}

float Camera::PixelsPerUnit() const { return _pixelHeight / (2.0f * HalfHeight()); }

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Vec2 centre = GetTransform().Position();
  float unitsPerPixel = 2.0f * HalfHeight() / _pixelHeight;
  return {centre.x + (screen.x - _pixelWidth * 0.5f) * unitsPerPixel,
          centre.y + (_pixelHeight * 0.5f - screen.y) * unitsPerPixel};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  Vec2 centre = GetTransform().Position();
  float ppu = PixelsPerUnit();
  return {_pixelWidth * 0.5f + (world.x - centre.x) * ppu, _pixelHeight * 0.5f - (world.y - centre.y) * ppu};
}

Rect Camera::VisibleWorldRect() const {
  Vec2 centre = GetTransform().Position();
  float halfHeight = HalfHeight();
  float halfWidth = halfHeight * static_cast<float>(_pixelWidth) / static_cast<float>(_pixelHeight);
  return {centre.x - halfWidth, centre.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight};
}

Rect Camera::DesignWorldRect() const {
  Vec2 centre = GetTransform().Position();
  float halfHeight = DesignHalfHeight();
  float halfWidth = halfHeight * kDesignAspect;
  return {centre.x - halfWidth, centre.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight};
}

bool Camera::IsVisible(const Rect& bounds) const {
  Rect view = VisibleWorldRect();
  return bounds.x <= view.XMax() && view.x <= bounds.XMax() && bounds.y <= view.YMax() &&
         view.y <= bounds.YMax();
}

}  // namespace bw
