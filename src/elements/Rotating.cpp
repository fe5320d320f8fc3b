#include "elements/Rotating.h"

#include <cmath>

#include "platform/tween/TransformTweens.h"

namespace bw {

float Rotating::TurnPerLoop(float rotation, float startAngle) {
  float start = std::fmod(startAngle, 360.0f);
  if (start < 0.0f) start += 360.0f;
  if (rotation > 360.0f) rotation = std::fmod(rotation, 360.0f);
  float turn = rotation - start;
  // Exactly half a turn keeps its sign: only longer turns go the other way round.
  if (std::fabs(turn) > 180.0f) turn = turn > 0.0f ? -(360.0f - turn) : 360.0f + turn;
  return turn;
}

void Rotating::Start() {
  _turn = TurnPerLoop(rotation, GetTransform().Rotation());
  _spin = TransformTweens::Rotate(GetTransform(), _turn, duration, ERotateMode::Add)
              .SetEase(EEase::Linear)
              .SetLoops(-1, ELoopType::Incremental);
}

}  // namespace bw
