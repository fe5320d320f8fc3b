#pragma once

#include <string>
#include <utility>
#include <variant>

namespace bw {

/// Why a file operation failed. The message names the path and the system's reason, ready for the
/// log ("cannot write /home/p/.local/share/Ballworks/prefs.json: No space left on device").
struct FileError {
  enum class Kind { NotFound, TooLarge, Io };

  Kind kind = Kind::Io;
  std::string message;
};

/// A value, or the error that stood in its way. Storage calls return these instead of throwing:
/// a full disk or a missing file is an outcome the game handles, not an exceptional state.
template <typename T>
class [[nodiscard]] FileResult {
 public:
  FileResult(T value) : _content(std::move(value)) {}
  FileResult(FileError error) : _content(std::move(error)) {}

  bool Ok() const { return _content.index() == 0; }
  explicit operator bool() const { return Ok(); }

  /// Only when Ok().
  const T& Value() const { return std::get<0>(_content); }
  T& Value() { return std::get<0>(_content); }
  /// Only when not Ok().
  const FileError& Error() const { return std::get<1>(_content); }

 private:
  std::variant<T, FileError> _content;
};

}  // namespace bw
