#pragma once

#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace bw {

/// Tweens of an object's transform, run by the engine of the object's scene. Each dies with its
/// object: a destroyed target is never touched again.
class TransformTweens {
 public:
  static Tween MoveLocal(Transform& t, Vec2 end, float duration) {
    return Tweens::To<Vec2>(
               Tweens::ManagerOf(t.GetGameObject()), [&t] { return t.LocalPosition(); },
               [&t](Vec2 v) { t.SetLocalPosition(v); }, end, duration)
        .SetTarget(t.GetGameObject().Watch());
  }
  static Tween Move(Transform& t, Vec2 worldEnd, float duration) {
    return Tweens::To<Vec2>(
               Tweens::ManagerOf(t.GetGameObject()), [&t] { return t.Position(); },
               [&t](Vec2 v) { t.SetPosition(v); }, worldEnd, duration)
        .SetTarget(t.GetGameObject().Watch());
  }
  /// Turns the local Z rotation to `degrees`; by default the short way, at most half a turn.
  static Tween RotateLocal(Transform& t, float degrees, float duration,
                           ERotateMode mode = ERotateMode::ShortWay) {
    return Tweens::Rotate(
               Tweens::ManagerOf(t.GetGameObject()), [&t] { return t.LocalRotation(); },
               [&t](float a) { t.SetLocalRotation(a); }, degrees, duration, mode)
        .SetTarget(t.GetGameObject().Watch());
  }
  static Tween Rotate(Transform& t, float worldDegrees, float duration,
                      ERotateMode mode = ERotateMode::ShortWay) {
    return Tweens::Rotate(
               Tweens::ManagerOf(t.GetGameObject()), [&t] { return t.Rotation(); },
               [&t](float a) { t.SetRotation(a); }, worldDegrees, duration, mode)
        .SetTarget(t.GetGameObject().Watch());
  }
  static Tween ScaleLocal(Transform& t, Vec2 end, float duration) {
    return Tweens::To<Vec2>(
               Tweens::ManagerOf(t.GetGameObject()), [&t] { return t.LocalScale(); },
               [&t](Vec2 v) { t.SetLocalScale(v); }, end, duration)
        .SetTarget(t.GetGameObject().Watch());
  }
  /// Moves the object along waypoints in world space (the path starts where the object is).
  static Tween MovePath(Transform& t, std::span<const Vec2> waypoints, float duration,
                        EPathType type = EPathType::Linear) {
    return Tweens::Path(
               Tweens::ManagerOf(t.GetGameObject()), [&t] { return t.Position(); },
               [&t](Vec2 v) { t.SetPosition(v); }, waypoints, duration, type)
        .SetTarget(t.GetGameObject().Watch());
  }
};

}  // namespace bw
