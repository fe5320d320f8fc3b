#pragma once

#include <array>

#include "platform/core/Vec2.h"

namespace bw {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// The record of a solid contact handed to `OnCollisionEnter2D` / `OnCollisionExit2D`, seen
/// from the receiving collider ("this") towards the one it touches ("other"). It refers to
/// live components and is valid only during the call: copy what you need, never keep it.
class Collision2D {
 public:
  static constexpr int kMaxContacts = 2;

  Collision2D(Collider2D& self, Collider2D& other) : _self(&self), _other(&other) {}

  /// The collider touched.
  Collider2D& OtherCollider() const { return *_other; }
  /// The object that owns the collider touched.
  GameObject& OtherObject() const;
  /// The body carrying the collider touched, or null for a collider without one.
  Rigidbody2D* OtherRigidbody() const;
  /// The receiving collider.
  Collider2D& ThisCollider() const { return *_self; }

  /// Where the two touch, in world space; none on exit.
  int ContactCount() const { return _count; }
  Vec2 ContactPoint(int i) const { return _points[static_cast<std::size_t>(i)]; }
  /// Unit normal from this collider towards the other; zero on exit.
  Vec2 Normal() const { return _normal; }
  /// This body's velocity minus the other's, in units per second, when the contact began
  /// (before the impact was resolved) or ended.
  Vec2 RelativeVelocity() const { return _relativeVelocity; }

  void SetContacts(const std::array<Vec2, kMaxContacts>& points, int count, Vec2 normal) {
    _points = points;
    _count = count;
    _normal = normal;
  }
  void SetRelativeVelocity(Vec2 v) { _relativeVelocity = v; }

 private:
  Collider2D* _self;
  Collider2D* _other;
  std::array<Vec2, kMaxContacts> _points{};
  int _count = 0;
  Vec2 _normal{};
  Vec2 _relativeVelocity{};
};

}  // namespace bw
