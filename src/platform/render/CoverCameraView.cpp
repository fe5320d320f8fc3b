/*
 * Enlarges a sprite by one factor on both axes until it spans the camera's visible rect, starting
 * from the scale saved in Awake so that repeated calls do not compound.
 */
#include "platform/render/CoverCameraView.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"

namespace bw {

void CoverCameraView::Awake() { _sceneScale = GetTransform().LocalScale(); }

void CoverCameraView::Cover() {
  auto* renderer = GetComponent<SpriteRenderer>();
  Camera* camera = GetScene() ? Camera::Main(*GetScene()) : nullptr;
  if (!renderer || !renderer->sprite || !camera) return;
  const Vec2 size = renderer->sprite->Size();
  const float w = size.x * std::fabs(_sceneScale.x);
  const float h = size.y * std::fabs(_sceneScale.y);
  // Guards the divisions below; the negated form also turns away NaN.
  if (!(w > 0.0f) || !(h > 0.0f)) return;
  const Rect view = camera->VisibleWorldRect();
  // Centred pictures cover a view centred on the camera when they reach its farther edges.
  const Vec2 offset = GetTransform().Position() - camera->GetTransform().Position();
  // With a view 12 wide and an offset of 0.5, 13 is needed; a picture 9 wide then grows by 13 / 9,
  // about 1.44.
  const float needW = view.width + 2.0f * std::fabs(offset.x);
  const float needH = view.height + 2.0f * std::fabs(offset.y);
  const float grow = std::max({1.0f, needW / w, needH / h});
  const Vec2 scale{_sceneScale.x * grow, _sceneScale.y * grow};
  if (GetTransform().LocalScale() != scale) GetTransform().SetLocalScale(scale);
}

}  // namespace bw
