#pragma once

#include <span>
#include <utility>

#include "platform/tween/TweenManager.h"

namespace bw {

/// Shortcuts to the current TweenManager, for components and target helpers:
/// `Tweens::To<Vec2>(getter, setter, end, 0.5f).SetTarget(object.Watch())`. With no manager
/// installed they log an error and return an inactive handle.
class Tweens {
 public:
  template <class T, class G, class S>
  static Tween To(G getter, S setter, T end, float duration) {
    TweenManager* manager = Manager();
    return manager != nullptr ? manager->To<T>(std::move(getter), std::move(setter), std::move(end), duration)
                              : Tween{};
  }

  template <class G, class S>
  static Tween Rotate(G getter, S setter, float angle, float duration,
                      ERotateMode mode = ERotateMode::ShortWay) {
    TweenManager* manager = Manager();
    return manager != nullptr ? manager->Rotate(std::move(getter), std::move(setter), angle, duration, mode)
                              : Tween{};
  }

  template <class G, class S>
  static Tween Path(G getter, S setter, std::span<const Vec2> waypoints, float duration,
                    EPathType type = EPathType::Linear) {
    TweenManager* manager = Manager();
    return manager != nullptr ? manager->Path(std::move(getter), std::move(setter), waypoints, duration, type)
                              : Tween{};
  }

  static Sequence NewSequence();

 private:
  static TweenManager* Manager();
};

}  // namespace bw
