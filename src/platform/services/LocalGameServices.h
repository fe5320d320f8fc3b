#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/services/CallbackQueue.h"
#include "platform/services/IGameServices.h"

namespace bw {

/// Game services kept on the machine for a desktop with no network: the local player always
/// signs in; achievement progress (the best reported per achievement) and the best score per
/// leaderboard are kept in `achievements.json` in the data folder, rewritten atomically after
/// every change. A file that cannot be read is set aside as `achievements.json.unreadable`
/// (never overwritten) and the game goes on with none. The platform screens are log lines.
class LocalGameServices : public IGameServices {
 public:
  static constexpr const char* kFileName = "achievements.json";

  LocalGameServices(CallbackQueue& answers, std::filesystem::path dataFolder);

  void Authenticate(ServiceAnswer answer, LifeWatch watch = {}) override;
  bool IsAuthenticated() const override { return _authenticated; }
  void ReportAchievementProgress(const std::string& id, double percent, ServiceAnswer answer,
                                 LifeWatch watch = {}) override;
  void ReportScore(const std::string& board, std::int64_t value, ServiceAnswer answer,
                   LifeWatch watch = {}) override;
  void ShowAchievements() override;
  void ShowLeaderboard() override;

  /// 0 when never reported.
  double AchievementProgress(const std::string& id) const;
  std::optional<std::int64_t> BestScore(const std::string& board) const;
  const std::map<std::string, double>& Achievements() const { return _achievements; }
  /// Counts the requests for the platform's own screens, so a local screen can follow them.
  int AchievementScreensAsked() const { return _achievementScreens; }
  int LeaderboardScreensAsked() const { return _leaderboardScreens; }
  std::filesystem::path File() const { return _folder / kFileName; }

 private:
  void LoadFile();
  bool SaveFile() const;
  void Answer(ServiceAnswer answer, bool success, LifeWatch watch);

  CallbackQueue& _answers;
  std::filesystem::path _folder;
  bool _authenticated = false;
  std::map<std::string, double> _achievements;
  std::map<std::string, std::int64_t> _scores;
  Lifetime _life;
  int _achievementScreens = 0;
  int _leaderboardScreens = 0;
};

}  // namespace bw
