#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/scene/Scene.h"

namespace bw {

class Collider2D;
namespace detail {
class WorldState;
}

/// The 2D physics of one scene: add it with `scene.AddSystem<PhysicsWorld>()`; bodies,
/// colliders and effectors of the scene find it through `GetSystem<PhysicsWorld>()`.
///
/// Each fixed step runs: the point effectors; bodies whose transform was changed by code since
/// the last step are placed where the transform says (static, kinematic and dynamic alike);
/// the simulation step; dynamic and moving kinematic bodies write their pose back into their
/// transforms; finally the contacts of the step are delivered. Contacts are delivered solid
/// ones first, in the order the simulation found them, then trigger overlaps; components may
/// enable, disable, move, retype or destroy anything from their contact calls, and contacts of
/// colliders that were disabled meanwhile are dropped. The same scene with the same inputs
/// gives the same results bit for bit.
///
/// Add the world before the scene starts: components enabled in a scene without one report an
/// error and stay out of the simulation. Physics components belong to the world they were
/// enabled in; an object moved to another scene (kept across loads) stops being simulated when
/// that world goes, until its components are enabled again. Nothing here may be called from
/// another thread.
class PhysicsWorld : public SceneSystem {
 public:
  static constexpr Vec2 kDefaultGravity{0.0f, -9.81f};
  /// The game's 3D gravity setting, which some elements read to derive a 2D gravity.
  static constexpr Vec3 kGravity3D{0.0f, -9.81f, 0.0f};
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec2 Gravity() const;
  /// Applies to every body from the next step on; resting bodies are woken.
  void SetGravity(Vec2 gravity);

  void FixedStep(float dt) override;

  /// Brings shapes and body poses in line with the scene now. Steps and queries do this by
  /// themselves; it is public for code that reads contacts right after building a scene.
  void SyncTransforms();

  /// The first collider (in the order they were enabled) whose shape contains the point,
  /// triggers included, or null.
  Collider2D* OverlapPoint(Vec2 point);
  /// Every collider containing the point, in the order they were enabled.
  void OverlapPointAll(Vec2 point, std::vector<Collider2D*>& out);

  /// Bodies in the simulation, the static bodies of colliders without a rigid body included.
  std::size_t BodyCount() const;

  /// Only the simulation step, with no effectors, transform sync or contact delivery. For
  /// benchmarks that measure what the rest costs; game code must use `FixedStep`.
  void StepSimulationOnly(float dt);

  /// The inside, for the physics components themselves; game code has no use for it.
  detail::WorldState& State() { return *_state; }

 private:
  std::unique_ptr<detail::WorldState> _state;
};

}  // namespace bw
