#include "elements/Rotating.h"

#include <cmath>

#include "level-play/GameManager.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"

namespace bw {
namespace {

// The difference of two angles, folded into (-180, 180].
float Fold(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace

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
  _startAngle = GetTransform().Rotation();
  _turn = TurnPerLoop(rotation, _startAngle);
  Rigidbody2D* body = GetComponent<Rigidbody2D>();
  if (body && body->IsKinematic() && duration > 0.0f) {
    _body = body;
    if (restartsAtLaunch && _gameManager)
      _gameManager->OnBallLaunched()
          .Subscribe([this] {
            _elapsed = 0.0;
            GetTransform().SetRotation(_startAngle);
          })
          .AddTo(_subscriptions);
    return;
  }
  _spin = TransformTweens::Rotate(GetTransform(), _turn, duration, ERotateMode::Add)
              .SetEase(EEase::Linear)
              .SetLoops(-1, ELoopType::Incremental);
}

float Rotating::AngleAt(double seconds) const {
  const double passes = seconds / duration;
  const double loop = std::floor(passes);
  // As the incremental loops of a tween do: the turns already made, less whole turns.
  const double base = _startAngle + std::fmod(static_cast<double>(_turn) * loop, 360.0);
  return static_cast<float>(base + static_cast<double>(_turn) * (passes - loop));
}

void Rotating::FixedUpdate() {
  if (!_body) return;
  _elapsed += Time::kFixedDeltaTime;
  const float target = AngleAt(_elapsed);
  if (!_body->HasBody() || !_body->IsKinematic()) {
    GetTransform().SetRotation(target);
    return;
  }
  const float current = _body->Rotation();
  const float step = Fold(target - current);
  // The spin dropped a whole turn: put the body on the same pose a turn back first, so the
  // step's travel stays the small one and the body's angle stays bounded.
  if (std::fabs(target - current) > 180.0f) GetTransform().SetRotation(target - step);
  // Kept as the body's own between steps, so what asks the body how fast it turns is told.
  _body->SetAngularVelocity(_turn / duration);
  _body->MoveRotation(target);
}

}  // namespace bw
