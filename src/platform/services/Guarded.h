#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Log.h"

namespace bw {

/// Runs a call into an outside service so that its failure cannot stop the game: an exception
/// is written to the log as an informational line (after `context`, when given) and
/// swallowed. Returns false when the call threw. Work done before the call stays done.
/// Not for the game's own logic, whose faults must surface.
template <typename F>
bool Guarded(std::string_view context, F&& call) {
  try {
    std::forward<F>(call)();
    return true;
  } catch (const std::exception& e) {
    Log::Info(context.empty() ? std::string(e.what()) : std::string(context) + ": " + e.what());
  } catch (...) {
    Log::Info(context.empty() ? std::string("unknown exception")
                              : std::string(context) + ": unknown exception");
  }
  return false;
}

template <typename F>
bool Guarded(F&& call) {
  return Guarded(std::string_view{}, std::forward<F>(call));
}

}  // namespace bw
