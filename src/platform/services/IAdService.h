#pragma once

#include <string>
#include <string_view>

#include "platform/core/Lifetime.h"

namespace bw {

enum class EAdInitializationError { Unknown, InternalError, InvalidArgument };
enum class EAdLoadError { Unknown, NotInitialized, InternalError, InvalidArgument, NoFill, Timeout };
enum class EAdShowError {
  Unknown,
  NotInitialized,
  NotReady,
  PlaybackError,
  InvalidArgument,
  NoConnection,
  AlreadyShowing,
  InternalError
};
/// How a shown video ended: watched to the end, skipped by the player, or the service could
/// not tell.
enum class EAdShowCompletionState { Skipped, Completed, Unknown };

/// The names the game writes into its log lines ("NOT_INITIALIZED", "NO_FILL", ...).
std::string_view ToString(EAdInitializationError error);
std::string_view ToString(EAdLoadError error);
std::string_view ToString(EAdShowError error);
std::string_view ToString(EAdShowCompletionState state);

class IAdInitializationListener {
 public:
  virtual ~IAdInitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(EAdInitializationError error, const std::string& message) = 0;
};

class IAdLoadListener {
 public:
  virtual ~IAdLoadListener() = default;
  virtual void OnAdLoaded(const std::string& placement) = 0;
  virtual void OnAdFailedToLoad(const std::string& placement, EAdLoadError error,
                                const std::string& message) = 0;
};

class IAdShowListener {
 public:
  virtual ~IAdShowListener() = default;
  virtual void OnShowFailure(const std::string& placement, EAdShowError error,
                             const std::string& message) = 0;
  virtual void OnShowStart(const std::string& placement) = 0;
  virtual void OnShowClick(const std::string& placement) = 0;
  virtual void OnShowComplete(const std::string& placement, EAdShowCompletionState state) = 0;
};

/// The ad service: started once with the game's identifier, then videos are loaded and shown
/// by placement. Every answer arrives later, on the main thread, through the listener given
/// with the call; never from inside the call. A listener that can die before the answer (a
/// component) passes its watch: the answers to a dead listener are dropped. A placement must
/// be loaded before each show; a shown video is used up.
class IAdService {
 public:
  virtual ~IAdService() = default;
  virtual void Initialize(const std::string& gameId, bool testMode, IAdInitializationListener& listener,
                          LifeWatch watch = {}) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Load(const std::string& placement, IAdLoadListener& listener, LifeWatch watch = {}) = 0;
  virtual void Show(const std::string& placement, IAdShowListener& listener, LifeWatch watch = {}) = 0;
};

}  // namespace bw
