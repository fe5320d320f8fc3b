#pragma once

#include <optional>

#include "platform/core/Vec2.h"
#include "platform/scene/Component.h"

namespace bw {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
class WorldState;
}  // namespace detail

/// Dynamic bodies fall and are pushed; kinematic bodies move only by their velocity or by
/// code; static bodies never move by themselves.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// `Force` is applied over the next physics step (velocity changes by F·dt/m); `Impulse` changes
/// the velocity at once by F/m.
enum class ForceMode2D { Force, Impulse };

/// A body of the scene's `PhysicsWorld`. It exists while the component is enabled on a live
/// object; colliders on its object and on descendants without a body of their own are its
/// shape. Disabling it (or its object) takes the body out of the world and ends its contacts:
/// the other sides get their exit calls at once.
///
/// The public fields are read by scene files and take effect when the body is (re)enabled or,
/// if changed directly, at the next physics step. The setters take effect at once; use them
/// at run time when the next call depends on the change (make a body dynamic, then push it).
/// While the object is moved by code (its transform changed), the body is moved with it before
/// the next step; a dynamic body under a moving parent thus travels with that parent.
class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float gravityScale = 1.0f;
  /// The body's mass, unless `useAutoMass`, where the colliders' density × area decides it.
  float mass = 1.0f;
  bool useAutoMass = false;
  /// Damping of linear and angular velocity, per second.
  float linearDrag = 0.0f;
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  /// A body that is not simulated stays in place, touches nothing and reports no contacts.
  bool simulated = true;

  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  void SetBodyType(RigidbodyType2D type);
  bool IsKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
  void SetGravityScale(float scale);
  /// A mass must be positive; anything else is refused with an error.
  void SetMass(float value);
  void SetUseAutoMass(bool useAuto);
  void SetLinearDrag(float drag);
  void SetAngularDrag(float drag);
  void SetFreezeRotation(bool freeze);
  void SetSimulated(bool value);

  /// Units per second. Kept while the body is out of the world and given back when it returns.
  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  /// Degrees per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// The mass the world uses now (zero for static and kinematic bodies).
  float Mass() const;
  /// The body's world pose; the transform's while the body is out of the world.
  Vec2 Position() const;
  float Rotation() const;
  Vec2 WorldCenterOfMass() const;

  /// Ignored by bodies that are not dynamic or not in the world. A force is spent in the next
  /// step only, so apply it every step to keep pushing.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

  /// Moves the body during the next step: a kinematic body travels there with the velocity that
  /// takes it there in one step (so what rests on it is carried) and stops; other bodies are
  /// placed there before the step. The transform follows after the step.
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);

  /// True while the world has put the body to rest; a body out of the world never sleeps.
  bool IsSleeping() const;
  void WakeUp();
  /// True while the body is in the world.
  bool HasBody() const { return _record != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::WorldState;

  struct Applied {
    RigidbodyType2D bodyType;
    float gravityScale, mass, linearDrag, angularDrag;
    bool useAutoMass, freezeRotation, simulated;
    bool operator==(const Applied&) const = default;
  };
  Applied Wanted() const {
    return {bodyType, gravityScale, mass, linearDrag, angularDrag, useAutoMass, freezeRotation, simulated};
  }
  void Apply();

  PhysicsWorld* _world = nullptr;
  detail::BodyRecord* _record = nullptr;
  Applied _applied{};
  Vec2 _velocity{};
  float _angularVelocity = 0.0f;
  std::optional<Vec2> _movePosition;
  std::optional<float> _moveRotation;
};

}  // namespace bw
