#pragma once

#include <stdexcept>
#include <string>

namespace bw::di {

/// What the container throws when the wiring of a scene is wrong: nothing bound for a
/// parameter, two bindings where one is wanted, a signal fired that was never declared, a pool
/// whose template copy lacks its component. The message names what to fix.
class DiError : public std::runtime_error {
 public:
  explicit DiError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace bw::di
