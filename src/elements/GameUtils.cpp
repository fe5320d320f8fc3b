#include "elements/GameUtils.h"

#include "platform/render/Camera.h"

namespace bw {
namespace {

// Half the visible width: the half-height times the screen's aspect, with the product formed
// before the division.
float HalfWidth(const Camera& camera) {
  return camera.orthographicSize * static_cast<float>(camera.PixelWidth()) / static_cast<float>(camera.PixelHeight());
}

}  // namespace

float GameUtils::LeftSideOfScreen(const Scene& scene) {
  Camera* c = Camera::Main(scene);
  return c ? c->GetTransform().Position().x - HalfWidth(*c) : 0.0f;
}

float GameUtils::RightSideOfScreen(const Scene& scene) {
  Camera* c = Camera::Main(scene);
  return c ? c->GetTransform().Position().x + HalfWidth(*c) : 0.0f;
}

float GameUtils::BottomSideOfScreen(const Scene& scene) {
  Camera* c = Camera::Main(scene);
  return c ? c->GetTransform().Position().y - c->orthographicSize : 0.0f;
}

float GameUtils::TopSideOfScreen(const Scene& scene) {
  Camera* c = Camera::Main(scene);
  return c ? c->GetTransform().Position().y + c->orthographicSize : 0.0f;
}

}  // namespace bw
