#include "elements/ShuttleLegs.h"

#include <utility>

#include "platform/tween/TransformTweens.h"

namespace bw {

void ShuttleLegs::Start(Transform& part, float speed, std::function<Transform&()> nextEnd,
                        std::function<void()> legEnded) {
  _tween.Kill(false);
  _part = &part;
  _speed = speed;
  _nextEnd = std::move(nextEnd);
  _legEnded = std::move(legEnded);
  Leg();
}

void ShuttleLegs::Leg() {
  _tween = TransformTweens::Move(*_part, _nextEnd().Position(), _speed)
               .SetSpeedBased()
               .SetEase(EEase::Linear)
               .OnComplete([this] {
                 _legEnded();
                 Leg();
               });
}

}  // namespace bw
