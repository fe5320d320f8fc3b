/*
 * Carries the ball along a chain of points and kicks it off the end. Entering the trigger finds
 * the nearest point and tweens the ball through those after it. When the ride completes, the ball
 * is kicked and a routine clears `pathing` after a delay; until then further entries are ignored.
 * A lost try cuts the ride short.
 */
#include "elements/SpeedArc.h"

#include <limits>

#include "ball/Ball.h"
#include "level-play/GameManager.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/TransformTweens.h"

namespace bw {

void SpeedArc::Describe(ComponentType<SpeedArc>& type) {
  type.Field("speed", &SpeedArc::speed)
      .Field("endLaunchForce", &SpeedArc::endLaunchForce)
      .Field("points", &SpeedArc::points)
      .Field("pathType", &SpeedArc::pathType)
      .Field("pathMode", &SpeedArc::pathMode)
      .Field("pathing", &SpeedArc::pathing);
}

void SpeedArc::Start() {
  if (points.empty())
    Log::Error(GetGameObject().Path() + "/SpeedArc: points is empty; the arc carries nothing");
  _gameManager->OnObstacleHit()
      .Subscribe([this] {
        // The ride ends where it is: no kick follows a lost try.
        if (_tween.IsActive()) _tween.Kill();
        // `ResetPathing` is started only by a completed ride, so the flag is cleared here; left
        // set, it would turn the next ball away.
        pathing = false;
      })
      .AddTo(_subscriptions);
}

Transform* SpeedArc::GetClosestPathPoint(const Transform& ball) const {
  Transform* closest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  Vec2 at = ball.Position();
  for (Transform* point : points) {
    if (!point) continue;
    float distance = (point->Position() - at).Length();
    // Strictly less, so of two equally near points the earlier one wins.
    if (distance < best) {
      best = distance;
      closest = point;
    }
  }
  return closest;
}

Vec2 SpeedArc::KickDirection() const {
  Vec2 right = GetTransform().Right();
  // A negative x scale flips the kick: with a right vector of (1, 0), scale 1 kicks toward (-1, 0)
  // and scale -1 toward (1, 0).
  return GetTransform().LocalScale().x >= 0.0f ? Vec2{-right.x, -right.y} : right;
}

void SpeedArc::OnTriggerEnter2D(Collider2D& other) {
  GameObject& ball = other.GetGameObject();
  if (!ball.CompareTag("Ball") || pathing) return;
  Transform* first = GetClosestPathPoint(ball.GetTransform());
  if (!first) return;
  // `first` came out of `points`, so the search needs no end check.
  std::size_t i = 0;
  while (points[i] != first) ++i;
  _path.clear();
  // The nearest point is skipped while others follow, so the ball is not pulled backwards: near
  // index 1 of 4, it rides to 2 and 3. The last point has no successor and is its own target.
  if (i + 1 < points.size()) {
    for (std::size_t j = i + 1; j < points.size(); ++j)
      if (points[j]) _path.push_back(points[j]->Position());
  } else {
    _path.push_back(first->Position());
  }
  pathing = true;
  if (auto* ballComponent = ball.GetComponent<Ball>()) ballComponent->EnableImmobileCheck(false);
  if (_tween.IsActive()) _tween.Kill();
  Rigidbody2D* body = ball.GetComponent<Rigidbody2D>();
  _tween = TransformTweens::MovePath(ball.GetTransform(), _path, speed, pathType)
               .SetSpeedBased()
               .SetEase(EEase::Linear)
               .OnComplete([this, body] {
                 if (body) Kick(*body);
                 StartRoutine(ResetPathing());
               });
}

void SpeedArc::Kick(Rigidbody2D& ball) {
  // Cleared first, so the kick does not depend on the speed the body had before.
  ball.SetVelocity({});
  Vec2 direction = KickDirection();
  ball.AddForce({direction.x * endLaunchForce, direction.y * endLaunchForce});
}

void SpeedArc::OnTriggerExit2D(Collider2D& other) {
  if (!other.GetGameObject().CompareTag("Ball")) return;
  if (auto* ball = other.GetGameObject().GetComponent<Ball>()) ball->EnableImmobileCheck(true);
}

Routine SpeedArc::ResetPathing() {
  // Keeps the arc closed for a moment after the kick, so a fresh contact while the ball departs
  // starts no new ride.
  co_await WaitForSeconds(kResetDelay);
  pathing = false;
}

}  // namespace bw
