#pragma once

#include <set>
#include <string>

#include "platform/services/CallbackQueue.h"
#include "platform/services/IAdService.h"

namespace bw {

/// The ad service of a desktop build with no network: a "house video" that every placement
/// can load. A shown video runs for a fixed countdown and then reports that it was watched to
/// the end; `Skip` ends it early as skipped. The countdown screen is drawn by the game from
/// `IsShowing` and `RemainingSeconds`. Answers go through the callback queue, so they arrive on
/// later frames.
class LocalAdService : public IAdService {
 public:
  struct Options {
    /// Length of the house video, in unscaled seconds.
    double videoSeconds = 5.0;
    /// How long a load takes before it reports the video ready.
    double loadSeconds = 0.0;
  };

  explicit LocalAdService(CallbackQueue& answers) : LocalAdService(answers, Options{}) {}
  LocalAdService(CallbackQueue& answers, Options options) : _answers(answers), _options(options) {}

  void Initialize(const std::string& gameId, bool testMode, IAdInitializationListener& listener,
                  LifeWatch watch = {}) override;
  bool IsInitialized() const override { return _initialized; }
  void Load(const std::string& placement, IAdLoadListener& listener, LifeWatch watch = {}) override;
  void Show(const std::string& placement, IAdShowListener& listener, LifeWatch watch = {}) override;

  bool IsShowing() const { return _showing; }
  const std::string& ShowingPlacement() const { return _showingPlacement; }
  /// Seconds left of the video being shown; 0 when none is.
  double RemainingSeconds() const;
  /// Ends the video being shown as skipped (the player closed it); nothing when none is.
  void Skip();
  /// The player tapped the video.
  void Click();

 private:
  void Finish(EAdShowCompletionState state);

  CallbackQueue& _answers;
  Options _options;
  bool _initializing = false;
  bool _initialized = false;
  std::set<std::string> _loaded;
  bool _showing = false;
  std::string _showingPlacement;
  IAdShowListener* _showListener = nullptr;
  LifeWatch _showWatch;
  CallbackQueue::Ticket _completion = 0;
  // Answers still queued when the service goes are dropped.
  Lifetime _life;
};

}  // namespace bw
