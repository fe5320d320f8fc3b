#include "platform/physics/ShapeBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "platform/physics/PolygonDecomposition.h"

namespace bw::detail {
namespace {
b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
}  // namespace

void ShapeBuilder::AddCircle(Vec2 center, float radius) {
  float sx = Vec2{_toBody.a, _toBody.b}.Length();
  float sy = Vec2{_toBody.c, _toBody.d}.Length();
  float r = radius * std::max(sx, sy);
  if (!(r > kWeld)) return;
  b2CircleShape shape;
  shape.m_p = ToB2(_toBody.Apply(center));
  shape.m_radius = r;
  _circles.push_back(shape);
}

void ShapeBuilder::AddConvex(std::span<const Vec2> points) {
  if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return;
  // On the stack: every collider enabled (an arrow spawned, a piece put down) builds here.
  std::array<Vec2, b2_maxPolygonVertices> corners;
  std::span<Vec2> mapped(corners.data(), points.size());
  for (std::size_t i = 0; i < points.size(); ++i) mapped[i] = _toBody.Apply(points[i]);
  if (SignedArea2(mapped) < 0) std::reverse(mapped.begin(), mapped.end());
  // Box2D turns anything it cannot hull into a unit box without a word; refuse slivers first.
  float longest = 0;
  for (std::size_t i = 0; i < mapped.size(); ++i) {
    if ((mapped[(i + 1) % mapped.size()] - mapped[i]).LengthSquared() <= kWeld * kWeld) return;
    longest = std::max(longest, (mapped[(i + 1) % mapped.size()] - mapped[i]).Length());
  }
  float area2 = SignedArea2(mapped);
  if (!(area2 / longest > kWeld)) return;
  b2Vec2 verts[b2_maxPolygonVertices];
  for (std::size_t i = 0; i < mapped.size(); ++i) verts[i] = ToB2(mapped[i]);
  b2PolygonShape shape;
  shape.Set(verts, static_cast<int32>(mapped.size()));
  _polygons.push_back(shape);
}

void ShapeBuilder::AddSegment(Vec2 a, Vec2 b) {
  Vec2 ma = _toBody.Apply(a), mb = _toBody.Apply(b);
  if ((mb - ma).LengthSquared() <= kWeld * kWeld) return;
  b2EdgeShape shape;
  shape.SetTwoSided(ToB2(ma), ToB2(mb));
  _edges.push_back(shape);
}

void ShapeBuilder::Reset(const Affine2& toBody) {
  _toBody = toBody;
  _error.clear();
  _circles.clear();
  _polygons.clear();
  _edges.clear();
  _shapes.clear();
  _finalised = false;
}

void ShapeBuilder::Finalise() {
  if (_finalised) return;
  _finalised = true;
  // Pointers are taken only now: the vectors above may have moved while growing.
  for (auto& s : _circles) _shapes.push_back(&s);
  for (auto& s : _polygons) _shapes.push_back(&s);
  for (auto& s : _edges) _shapes.push_back(&s);
}

}  // namespace bw::detail
