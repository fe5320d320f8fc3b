#pragma once

#include <span>
#include <utility>

#include "platform/tween/TweenManager.h"

namespace bw {

class GameObject;

/// Shortcuts to a TweenManager, for components and target helpers:
/// `Tweens::To<Vec2>(TweensOf(*this), getter, setter, end, 0.5f).SetTarget(object.Watch())`.
/// Given no manager they use the current one; with none at all they log an error and return
/// an inactive handle.
class Tweens {
 public:
  template <class T, class G, class S>
  static Tween To(TweenManager* given, G getter, S setter, T end, float duration) {
    TweenManager* manager = Manager(given);
    return manager != nullptr ? manager->To<T>(std::move(getter), std::move(setter), std::move(end), duration)
                              : Tween{};
  }

  template <class T, class G, class S>
  static Tween To(G getter, S setter, T end, float duration) {
    TweenManager* manager = Manager();
    return manager != nullptr ? manager->To<T>(std::move(getter), std::move(setter), std::move(end), duration)
                              : Tween{};
  }

  template <class G, class S>
  static Tween Rotate(G getter, S setter, float angle, float duration,
                      ERotateMode mode = ERotateMode::ShortWay) {
    return Rotate(nullptr, std::move(getter), std::move(setter), angle, duration, mode);
  }
  template <class G, class S>
  static Tween Rotate(TweenManager* given, G getter, S setter, float angle, float duration,
                      ERotateMode mode = ERotateMode::ShortWay) {
    TweenManager* manager = Manager(given);
    return manager != nullptr ? manager->Rotate(std::move(getter), std::move(setter), angle, duration, mode)
                              : Tween{};
  }

  template <class G, class S>
  static Tween Path(G getter, S setter, std::span<const Vec2> waypoints, float duration,
                    EPathType type = EPathType::Linear) {
    return Path(nullptr, std::move(getter), std::move(setter), waypoints, duration, type);
  }
  template <class G, class S>
  static Tween Path(TweenManager* given, G getter, S setter, std::span<const Vec2> waypoints, float duration,
                    EPathType type = EPathType::Linear) {
    TweenManager* manager = Manager(given);
    return manager != nullptr ? manager->Path(std::move(getter), std::move(setter), waypoints, duration, type)
                              : Tween{};
  }

  static Sequence NewSequence(TweenManager* given = nullptr);

  /// The tweens of the engine running `object`'s scene; the current manager when it stands in
  /// none (a detached object).
  static TweenManager* ManagerOf(const GameObject& object);

 private:
  static TweenManager* Manager(TweenManager* given = nullptr);
};

}  // namespace bw
