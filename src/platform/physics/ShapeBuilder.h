#pragma once

// Turns a collider's geometry, given in its object's own space, into Box2D shapes in the space
// of the body that carries it. Private to the physics layer.

#include <box2d/box2d.h>

#include <span>
#include <string>
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/scene/Transform.h"

namespace bw::detail {

class ShapeBuilder {
 public:
  /// Points closer than this are one point, as Box2D itself welds them.
  static constexpr float kWeld = 0.5f * b2_linearSlop;

  /// `toBody` maps the collider's own space (scale and mirroring included) into the body's.
  explicit ShapeBuilder(const Affine2& toBody = {}) : _toBody(toBody) {}

  /// Starts over for another collider, keeping the memory: a collider rebuilt while it plays
  /// (an animation scaling it) takes nothing from the heap.
  void Reset(const Affine2& toBody);

  void AddCircle(Vec2 center, float radius);
  /// A convex outline of at most `b2_maxPolygonVertices` points, either winding.
  void AddConvex(std::span<const Vec2> points);
  void AddSegment(Vec2 a, Vec2 b);
  /// Records why the collider's own fields describe no shape.
  void Fail(std::string reason) { _error = std::move(reason); }

  const std::string& Error() const { return _error; }
  /// The shapes made; pieces that the scale squeezed to nothing are left out silently (an
  /// object scaled to zero by an animation has no shape, and that is no mistake).
  const std::vector<const b2Shape*>& Shapes() const { return _shapes; }

 private:
  Affine2 _toBody;
  std::string _error;
  std::vector<b2CircleShape> _circles;
  std::vector<b2PolygonShape> _polygons;
  std::vector<b2EdgeShape> _edges;
  std::vector<const b2Shape*> _shapes;
  bool _finalised = false;
  friend class WorldState;
  void Finalise();
};

}  // namespace bw::detail
