#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Lifetime.h"

namespace bw {

/// Told whether the platform accepted a request.
using ServiceAnswer = std::function<void(bool success)>;

/// The game-services platform: the player's sign-in, achievement progress, leaderboard
/// scores and the platform's own screens. Answers arrive later on the main thread, never from
/// inside the call; an answer whose watch died is dropped. A report made before a successful
/// sign-in is answered with failure.
class IGameServices {
 public:
  virtual ~IGameServices() = default;
  virtual void Authenticate(ServiceAnswer answer, LifeWatch watch = {}) = 0;
  virtual bool IsAuthenticated() const = 0;
  /// `percent` is 0 to 100; progress never goes down.
  virtual void ReportAchievementProgress(const std::string& id, double percent, ServiceAnswer answer,
                                         LifeWatch watch = {}) = 0;
  virtual void ReportScore(const std::string& board, std::int64_t value, ServiceAnswer answer,
                           LifeWatch watch = {}) = 0;
  /// Open the platform's screens at once, signed in or not.
  virtual void ShowAchievements() = 0;
  virtual void ShowLeaderboard() = 0;
};

}  // namespace bw
