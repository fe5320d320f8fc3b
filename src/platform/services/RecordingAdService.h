#pragma once

#include <string>
#include <vector>

#include "platform/services/IAdService.h"

namespace bw {

/// The ad service of tests: writes down every call and answers only when the test says so,
/// through the listener of the matching call. Answers to a dead listener are dropped.
class RecordingAdService : public IAdService {
 public:
  enum class ECall { Initialize, Load, Show };
  struct Call {
    ECall kind;
    std::string argument;  ///< the game identifier or the placement
    bool testMode = false;
  };

  void Initialize(const std::string& gameId, bool testMode, IAdInitializationListener& listener,
                  LifeWatch watch = {}) override;
  bool IsInitialized() const override { return _initialized; }
  void Load(const std::string& placement, IAdLoadListener& listener, LifeWatch watch = {}) override;
  void Show(const std::string& placement, IAdShowListener& listener, LifeWatch watch = {}) override;

  const std::vector<Call>& Calls() const { return _calls; }
  int CountOf(ECall kind, const std::string& argument) const;

  /// Answer the last `Initialize`.
  void CompleteInitialization();
  void FailInitialization(EAdInitializationError error, const std::string& message);
  /// Answer the oldest unanswered load of `placement`; false when there is none.
  bool AnswerLoaded(const std::string& placement);
  bool AnswerLoadFailed(const std::string& placement, EAdLoadError error, const std::string& message);
  /// Report a load of `placement` to the listener of the oldest unanswered load of any
  /// placement, as a service may do; false when none waits.
  bool AnswerLoadedToOther(const std::string& placement);
  /// Answer the last show of `placement`; false when there was none.
  bool AnswerShowStart(const std::string& placement);
  bool AnswerShowClick(const std::string& placement);
  bool AnswerShowComplete(const std::string& placement, EAdShowCompletionState state);
  bool AnswerShowFailure(const std::string& placement, EAdShowError error, const std::string& message);

 private:
  template <typename L>
  struct Waiting {
    std::string placement;
    L* listener;
    LifeWatch watch;
  };
  IAdLoadListener* TakeLoad(const std::string& placement, bool anyPlacement);
  IAdShowListener* LastShow(const std::string& placement) const;

  std::vector<Call> _calls;
  bool _initialized = false;
  IAdInitializationListener* _initListener = nullptr;
  LifeWatch _initWatch;
  std::vector<Waiting<IAdLoadListener>> _loads;
  std::vector<Waiting<IAdShowListener>> _shows;
};

}  // namespace bw
