#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/scene/Transform.h"

namespace bw {

Rect SpriteRenderer::LocalRect() const {
  if (sprite) return sprite->LocalRect();
  if (shape == EShape::None) return {};
  return {-0.5f * shapeSize.x, -0.5f * shapeSize.y, shapeSize.x, shapeSize.y};
}

std::array<Vec2, 4> SpriteRenderer::WorldCorners() const {
  Rect local = LocalRect();
  // Mirroring turns the picture over about the pivot, which is the object's origin.
  float left = flipX ? -local.x : local.x;
  float right = flipX ? -local.XMax() : local.XMax();
  float top = flipY ? -local.YMax() : local.YMax();
  float bottom = flipY ? -local.y : local.y;
  const Affine2& world = GetTransform().LocalToWorld();
  return {world.Apply({left, top}), world.Apply({right, top}), world.Apply({right, bottom}),
          world.Apply({left, bottom})};
}

Rect SpriteRenderer::WorldBounds() const {
  std::array<Vec2, 4> c = WorldCorners();
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (const Vec2& p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::AppendDrawItems(DrawList& list) const {
  if (!HasGeometry()) return;
  DrawItem item;
  item.sprite = sprite.get();
  item.shape = shape == EShape::None ? EShape::Rect : shape;
  item.corners = WorldCorners();
  item.color = color;
  item.sortingOrder = sortingOrder;
  item.creationOrder = CreationOrder();
  list.Add(item);
}

}  // namespace bw
