/*
 * Maps the ad service's error and completion codes to fixed upper-case names for log lines. The
 * overloads share no state and return views of string literals, so a caller may keep a result
 * without owning anything.
 */
#include "platform/services/IAdService.h"

namespace bw {

std::string_view ToString(EAdInitializationError error) {
  switch (error) {
    case EAdInitializationError::Unknown:
      return "UNKNOWN";
    case EAdInitializationError::InternalError:
      return "INTERNAL_ERROR";
    case EAdInitializationError::InvalidArgument:
      return "INVALID_ARGUMENT";
  }
  // Reached when the value matches no case, for instance a number cast to the enum. A new
  // enumerator without its own case would also end here and read like a genuine Unknown.
  return "UNKNOWN";
}

std::string_view ToString(EAdLoadError error) {
  switch (error) {
    case EAdLoadError::Unknown:
      return "UNKNOWN";
    case EAdLoadError::NotInitialized:
      return "NOT_INITIALIZED";
    case EAdLoadError::InternalError:
      return "INTERNAL_ERROR";
    case EAdLoadError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case EAdLoadError::NoFill:
      return "NO_FILL";
    case EAdLoadError::Timeout:
      return "TIMEOUT";
  }
  return "UNKNOWN";
}

// Selected by argument type: NotInitialized and InvalidArgument exist in the load errors too and
// give the same text there, so the name alone does not tell a load from a show.
std::string_view ToString(EAdShowError error) {
  switch (error) {
    case EAdShowError::Unknown:
      return "UNKNOWN";
    case EAdShowError::NotInitialized:
      return "NOT_INITIALIZED";
    case EAdShowError::NotReady:
      return "NOT_READY";
    case EAdShowError::PlaybackError:
      return "PLAYBACK_ERROR";
    case EAdShowError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case EAdShowError::NoConnection:
      return "NO_CONNECTION";
    case EAdShowError::AlreadyShowing:
      return "ALREADY_SHOWING";
    case EAdShowError::InternalError:
      return "INTERNAL_ERROR";
  }
  return "UNKNOWN";
}

std::string_view ToString(EAdShowCompletionState state) {
  switch (state) {
    case EAdShowCompletionState::Skipped:
      return "SKIPPED";
    case EAdShowCompletionState::Completed:
      return "COMPLETED";
    case EAdShowCompletionState::Unknown:
      return "UNKNOWN";
  }
  return "UNKNOWN";
}

}  // namespace bw
