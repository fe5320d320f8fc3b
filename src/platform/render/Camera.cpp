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

Camera* Camera::Main(const Scene& scene) {
  GameObject* tagged = scene.FindWithTag(kMainCameraTag);
  if (!tagged) return nullptr;
  Camera* camera = tagged->GetComponent<Camera>();
  return camera && camera->Enabled() ? camera : nullptr;
}

Camera* Camera::Main(Engine& engine) {
  if (Scene* active = engine.ActiveScene()) {
    if (Camera* camera = Main(*active)) return camera;
  }
  return Main(engine.LastingScene());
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
