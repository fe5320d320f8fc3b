#pragma once

#include <functional>

#include "platform/core/Vec2.h"
#include "platform/tween/Tween.h"

namespace bw {

class Transform;

/// The travel of a moving element's part between its two end markers: one straight leg after
/// another at a constant speed. Which end a leg heads for is the element's choice, made when
/// the leg starts; what it notes when a leg ends too. Both moving platforms and moving rects
/// travel this way.
class ShuttleLegs {
 public:
  /// Starts afresh from where `part` stands: a leg toward `nextEnd()` at `speed` world units a
  /// second; when it ends, `legEnded` runs and the next leg starts by itself. `part` and the
  /// ends must outlive the travel (stop it first).
  void Start(Transform& part, float speed, std::function<Transform&()> nextEnd,
             std::function<void()> legEnded);
  /// Stops the leg under way where the part stands.
  void Stop() {
    _travelling = false;
    _tween.Kill(false);
  }
  bool Moving() const { return _tween.IsActive(); }
  /// Between `Start` and `Stop`.
  bool Travelling() const { return _travelling; }
  /// Puts the part back at `localHome` and sets off again with a fresh leg, if it is
  /// travelling at all; a part that stands still stays where it is. The element sets its
  /// direction back first: the fresh leg asks it which end to head for.
  void Rewind(Vec2 localHome);

 private:
  void Leg();

  Transform* _part = nullptr;
  float _speed = 0.0f;
  std::function<Transform&()> _nextEnd;
  std::function<void()> _legEnded;
  bool _travelling = false;
  Tween _tween;
};

}  // namespace bw
