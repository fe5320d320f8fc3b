#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/scene/Transform.h"

namespace bw {

Rect SpriteRenderer::LocalRect() const {
  if (sprite) return sprite->LocalRect();
  if (shape == EShape::None) return {};
  return {-0.5f * shapeSize.x, -0.5f * shapeSize.y, shapeSize.x, shapeSize.y};
}

const SpriteRenderer::Placed& SpriteRenderer::Place() const {
  const Transform& transform = GetTransform();
  // The world version changes with every move of the object or of a parent, and never repeats.
  const std::uint64_t version = transform.WorldVersion();
  // Sprites are told apart by serial: a new one may stand where a freed one stood.
  const std::uint64_t picture = sprite ? sprite->Serial() : 0;
  Placed& p = _placed;
  if (p.valid && p.worldVersion == version && p.sprite == picture && p.shape == shape &&
      p.shapeSize == shapeSize && p.flipX == flipX && p.flipY == flipY)
    return p;
  Rect local = LocalRect();
  // Mirroring turns the picture over about the pivot, which is the object's origin.
  float left = flipX ? -local.x : local.x;
  float right = flipX ? -local.XMax() : local.XMax();
  float top = flipY ? -local.YMax() : local.YMax();
  float bottom = flipY ? -local.y : local.y;
  const Affine2& world = transform.LocalToWorld();
  p.corners = {world.Apply({left, top}), world.Apply({right, top}), world.Apply({right, bottom}),
               world.Apply({left, bottom})};
  const std::array<Vec2, 4>& c = p.corners;
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (const Vec2& q : c) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  p.bounds = {minX, minY, maxX - minX, maxY - minY};
  p.worldVersion = version;
  p.sprite = picture;
  p.shape = shape;
  p.shapeSize = shapeSize;
  p.flipX = flipX;
  p.flipY = flipY;
  p.valid = true;
  return p;
}

std::array<Vec2, 4> SpriteRenderer::WorldCorners() const { return Place().corners; }

Rect SpriteRenderer::WorldBounds() const { return Place().bounds; }

void SpriteRenderer::AppendDrawItems(DrawList& list) const {
  if (!HasGeometry()) return;
  DrawItem item;
  item.sprite = sprite.get();
  item.shape = shape == EShape::None ? EShape::Rect : shape;
  item.corners = Place().corners;
  item.color = color;
  item.sortingOrder = sortingOrder;
  item.creationOrder = CreationOrder();
  list.Add(item);
}

}  // namespace bw
