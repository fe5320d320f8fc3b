/*
 * Passes sign-in, achievement, score and screen calls on to the game-services platform. A
 * successful sign-in sets `userLoggedIn`, which gates the achievement and score reports; the two
 * screens need only the service. The platform's answers to reports are logged and change no state
 * here.
 */
#include "services/GameCenterManager.h"

#include "platform/core/Log.h"
#include "platform/services/IGameServices.h"
#include "services/AnalyticsEvents.h"

namespace bw {
namespace {

// Returns void like its callers, so `return NoService(...)` logs the skipped call and leaves the
// method in one statement.
void NoService(const char* what) {
  Log::Info(std::string("no game-services platform: ") + what + " skipped");
}

void ScoreAnswer(bool success) {
  Log::Info(success ? "Reported score to leaderboard successfully" : "Failed to report score");
}

}  // namespace

void GameCenterManager::Inject(di::Optional<IGameServices> gameServices, di::Optional<IAnalytics> analytics) {
  _gameServices = gameServices;
  _analytics = analytics;
}

void GameCenterManager::Authenticate() {
  if (!_gameServices) return NoService("sign-in");
  _gameServices->Authenticate([this](bool success) { ProcessAuthentication(success); }, Watch());
}

void GameCenterManager::ProcessAuthentication(bool success) {
  if (success) {
    // Set before the signal fires, so a subscriber that reports an achievement or a score at once
    // gets past the signed-in checks.
    userLoggedIn = true;
    Log::Info("Login Success");
    _onSignedIn.OnNext();
  } else {
    Log::Info("Login Failed");
  }
}

void GameCenterManager::UnlockAchievement(const std::string& achievementId, double progress) {
  if (!userLoggedIn) return;
  if (_gameServices) {
    // The callback keeps its own copy of the id, because the answer may come after the caller's
    // string is gone.
    _gameServices->ReportAchievementProgress(
        achievementId, progress,
        [achievementId](bool success) {
          Log::Info((success ? "Successfully reported achievement " : "Failed to report achievement ") +
                    achievementId);
        },
        Watch());
  }
  // Stands outside the service check: the analytics event depends on `userLoggedIn`, not on the
  // platform service being present.
  AnalyticsEvents::AchievementUnlocked(_analytics, achievementId);
}

void GameCenterManager::SaveScore(std::int64_t score, const std::string& leaderboardId) {
  if (!userLoggedIn || !_gameServices) return;
  _gameServices->ReportScore(leaderboardId, score, ScoreAnswer, Watch());
}

void GameCenterManager::ShowAchievements() {
  if (!_gameServices) return NoService("achievements screen");
  _gameServices->ShowAchievements();
}

void GameCenterManager::ShowLeaderboards() {
  if (!_gameServices) return NoService("leaderboard screen");
  _gameServices->ShowLeaderboard();
}

}  // namespace bw
