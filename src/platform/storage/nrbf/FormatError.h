#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

namespace bw::nrbf {

/// Thrown when a stream cannot be read as a well-formed, bounded object graph, or when a typed
/// accessor finds a member of another shape than asked. The message names the byte offset and the
/// record where the stream went wrong, so a corrupt save can be diagnosed from the log alone.
class FormatError : public std::runtime_error {
 public:
  explicit FormatError(const std::string& message);
  FormatError(std::size_t offset, const std::string& message);

  /// Byte offset in the stream, when the error came from reading one.
  std::optional<std::size_t> Offset() const { return _offset; }

 private:
  std::optional<std::size_t> _offset;
};

}  // namespace bw::nrbf
