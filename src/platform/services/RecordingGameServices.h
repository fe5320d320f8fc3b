#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/IGameServices.h"

namespace bw {

/// The game-services platform of tests: writes down every call and holds the answers until
/// the test gives them, oldest first. A successful answer to a sign-in signs in.
class RecordingGameServices : public IGameServices {
 public:
  enum class ECall { Authenticate, Achievement, Score, ShowAchievements, ShowLeaderboard };
  struct Call {
    ECall kind;
    std::string id;  ///< achievement or leaderboard
    double percent = 0;
    std::int64_t score = 0;
  };

  void Authenticate(ServiceAnswer answer, LifeWatch watch = {}) override;
  bool IsAuthenticated() const override { return _authenticated; }
  void ReportAchievementProgress(const std::string& id, double percent, ServiceAnswer answer,
                                 LifeWatch watch = {}) override;
  void ReportScore(const std::string& board, std::int64_t value, ServiceAnswer answer,
                   LifeWatch watch = {}) override;
  void ShowAchievements() override { _calls.push_back({ECall::ShowAchievements, {}, 0, 0}); }
  void ShowLeaderboard() override { _calls.push_back({ECall::ShowLeaderboard, {}, 0, 0}); }

  const std::vector<Call>& Calls() const { return _calls; }
  int CountOf(ECall kind) const;
  std::size_t PendingAnswers() const { return _pending.size(); }
  /// Answers the oldest waiting call; false when none waits.
  bool AnswerNext(bool success);
  /// Answers every waiting call (and those their answers make); returns how many.
  int AnswerAll(bool success);

 private:
  struct Pending {
    ECall kind;
    ServiceAnswer answer;
    LifeWatch watch;
  };
  void Wait(ECall kind, ServiceAnswer answer, LifeWatch watch);

  std::vector<Call> _calls;
  std::vector<Pending> _pending;
  bool _authenticated = false;
};

}  // namespace bw
