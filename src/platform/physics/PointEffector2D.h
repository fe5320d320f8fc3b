#pragma once

#include "platform/scene/Component.h"

namespace bw {

class PhysicsWorld;
namespace detail {
class WorldState;
}

/// How an effector's force falls off with distance.
enum class EffectorForceMode2D { Constant, InverseLinear, InverseSquared };

/// A field around its object's position that acts on the dynamic bodies whose solid colliders
/// overlap the trigger colliders of the same object, once per physics step and once per body
/// however many of its colliders overlap; a body seen only through trigger colliders of its own
/// (an arrow) is left alone. The force points away from the centre for a positive
/// `forceMagnitude` and towards it for a negative one (a pull, as the goal and the launchers
/// use). Its size is `forceMagnitude` × 1, 1/d or 1/d² by `forceMode`, with d the distance from
/// the centre to the body's centre of mass times `distanceScale` (d below 0.001 counts as
/// 0.001). `drag` and `angularDrag` damp the velocities of bodies inside, per second.
/// Disabling the component stops it at once; the triggers go on reporting overlaps.
class PointEffector2D : public Component {
 public:
  float forceMagnitude = 0.0f;
  float distanceScale = 1.0f;
  EffectorForceMode2D forceMode = EffectorForceMode2D::InverseLinear;
  float drag = 0.0f;
  float angularDrag = 0.0f;

  ~PointEffector2D() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::WorldState;
  PhysicsWorld* _world = nullptr;
};

}  // namespace bw
