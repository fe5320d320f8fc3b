#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/EnumNames.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPath.h"

namespace bw {

class GameManager;
class Rigidbody2D;

/// How a ride would turn the ball along its path. Carried for the level files' sake: the
/// ball is never turned, every mode rides the same.
enum class EPathMode : int { None, SideView2D, TopView2D, Free3D };

template <>
struct EnumNames<EPathType> {
  static constexpr std::pair<EPathType, std::string_view> kEntries[] = {
      {EPathType::Linear, "Linear"},
      {EPathType::CatmullRom, "CatmullRom"},
      {EPathType::CubicBezier, "CubicBezier"}};
};

template <>
struct EnumNames<EPathMode> {
  static constexpr std::pair<EPathMode, std::string_view> kEntries[] = {{EPathMode::None, "None"},
                                                                        {EPathMode::SideView2D, "SideView2D"},
                                                                        {EPathMode::TopView2D, "TopView2D"},
                                                                        {EPathMode::Free3D, "Free3D"}};
};

/// A track of path points on a trigger of the arc's own object: the ball that touches it rides
/// from the point nearest to it to the last at `speed`, is kicked off along the arc's left
/// axis (its right axis when mirrored), and the arc takes a ball again 0.25 s later. A lost
/// try ends a ride without a kick. `points` must hold at least one point.
class SpeedArc : public Component {
 public:
  /// How long after a kick the arc takes a ball again.
  static constexpr float kResetDelay = 0.25f;

  float speed = 5.0f;
  float endLaunchForce = 400.0f;
  std::vector<Transform*> points;
  EPathType pathType = EPathType::Linear;
  EPathMode pathMode = EPathMode::SideView2D;
  /// A ride is under way or ended less than 0.25 s ago: contacts are ignored.
  bool pathing = false;

  void Inject(GameManager& gameManager) { _gameManager = &gameManager; }

  /// The first of the path points nearest to `ball`, or null when there are none.
  Transform* GetClosestPathPoint(const Transform& ball) const;
  /// The direction of the kick at the end of a ride.
  Vec2 KickDirection() const;
  bool Riding() const { return _tween.IsActive(); }

  static void Describe(ComponentType<SpeedArc>& type);

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 protected:
  void Start() override;

 private:
  Routine ResetPathing();
  void Kick(Rigidbody2D& ball);

  GameManager* _gameManager = nullptr;
  Tween _tween;
  std::vector<Vec2> _path;
  rx::CompositeDisposable _subscriptions;
};

}  // namespace bw
