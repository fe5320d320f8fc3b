#pragma once

#include <cstdint>
#include <string>

#include "platform/di/Optional.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Component.h"

namespace bw {

class IAnalytics;
class IGameServices;

/// The front of the game-services platform: sign-in, achievement progress and scores while
/// signed in, and the platform's own screens. Reports made while signed out are dropped without
/// a trace. It signs in only when `Authenticate()` is called; nothing signs out within a run.
class GameCenterManager : public Component {
 public:
  /// True once a sign-in succeeded.
  bool userLoggedIn = false;

  void Inject(di::Optional<IGameServices> gameServices, di::Optional<IAnalytics> analytics);

  void Authenticate();
  void ProcessAuthentication(bool success);
  /// While signed in: hands the report to the platform and, without waiting for its answer,
  /// sends "AchievementUnlocked" (also for an achievement reported before).
  void UnlockAchievement(const std::string& achievementId, double progress);
  void SaveScore(std::int64_t score, const std::string& leaderboardId);
  /// Open at once, signed in or not.
  void ShowAchievements();
  void ShowLeaderboards();
  /// Fires once a sign-in has succeeded.
  rx::Observable<rx::Unit> OnSignedIn() const { return _onSignedIn.AsObservable(); }

 private:
  IGameServices* _gameServices = nullptr;
  IAnalytics* _analytics = nullptr;
  rx::Subject<rx::Unit> _onSignedIn;
};

}  // namespace bw
