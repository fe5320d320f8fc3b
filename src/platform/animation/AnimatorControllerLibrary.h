#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorControllerReader.h"

namespace bw {

/// Controllers by resource name: "Spring" is `<assets>/animations/Spring.json`. Each file is
/// read once and shared; a file that fails is reported once (logged as an error) and its
/// failure is remembered too, so a broken controller costs one message, not one per frame.
/// Main thread only.
class AnimatorControllerLibrary {
 public:
  /// `label` stands for `assetsRoot` in messages, so that they name the file as it sits in the
  /// project ("assets/animations/Spring.json") wherever the game is installed.
  explicit AnimatorControllerLibrary(std::filesystem::path assetsRoot, std::string label = "assets");

  /// The library animators use when none is given: the game's own assets folder.
  static AnimatorControllerLibrary& Shared();

  /// The controller, or an error naming the file and field. Never throws.
  const AnimatorControllerReader::Result& Load(std::string_view name);
  /// How a resource name appears in messages.
  std::string SourceOf(std::string_view name) const;

  /// Moves the library to another folder and forgets what it read.
  void SetRoot(std::filesystem::path assetsRoot, std::string label);
  /// Forgets what was read, so that changed files are read again. Animators keep the
  /// controllers they already hold.
  void Clear() { _cache.clear(); }

 private:
  std::filesystem::path _root;
  std::string _label;
  std::map<std::string, AnimatorControllerReader::Result, std::less<>> _cache;
};

}  // namespace bw
