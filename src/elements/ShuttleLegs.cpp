/*
 * Chains one linear tween per leg: the completion callback of each leg starts the next, until the
 * tween is killed.
 */
#include "elements/ShuttleLegs.h"

#include <utility>

#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace bw {

void ShuttleLegs::Start(Transform& part, float speed, std::function<Transform&()> nextEnd,
                        std::function<void()> legEnded) {
  _tween.Kill(false);
  _part = &part;
  _speed = speed;
  _nextEnd = std::move(nextEnd);
  _legEnded = std::move(legEnded);
  _travelling = true;
  Leg();
}

void ShuttleLegs::Rewind(Vec2 localHome) {
  if (!_travelling) return;
  _tween.Kill(false);
  _part->SetLocalPosition(localHome);
  Leg();
}

void ShuttleLegs::Leg() {
  _tween = TransformTweens::Move(*_part, _nextEnd().Position(), _speed)
               .SetSpeedBased()
               .SetEase(EEase::Linear)
               .OnComplete([this] {
                 // Runs before the next leg starts, because `nextEnd` may choose by what the
                 // element notes here, such as its direction.
                 _legEnded();
                 Leg();
               });
}

}  // namespace bw
