#pragma once

#include <string>

#include "platform/time/AsyncOperation.h"

namespace bw {

/// An outside service's answer that arrives later: a routine waits for it with `WaitFor`,
/// then reads whether it failed and why.
class ServiceOperation : public AsyncOperation {
 public:
  bool IsDone() const override { return _done; }
  bool Failed() const { return _done && !_error.empty(); }
  /// Why it failed; empty while running and after success.
  const std::string& Error() const { return _error; }

  void Succeed() { _done = true; }
  /// `reason` must not be empty: it is what tells a failure from a success.
  void Fail(std::string reason) {
    _error = reason.empty() ? std::string("unknown failure") : std::move(reason);
    _done = true;
  }

 private:
  bool _done = false;
  std::string _error;
};

}  // namespace bw
