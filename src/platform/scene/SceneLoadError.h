#pragma once

#include <stdexcept>
#include <string>

namespace bw {

/// A scene, prefab or asset file that cannot be loaded. The message names the file, the path
/// inside it and what is wrong, for the level designer who has to fix it:
/// `assets/scenes/14.json: objects/Launcher (2)/components/Launcher/rotationAngle: expected a
/// number, got "45deg"`. A problem inside a prefab also says which file used the prefab.
class SceneLoadError : public std::runtime_error {
 public:
  SceneLoadError(std::string file, std::string path, std::string detail, std::string usedBy = {});

  /// The file as the designer knows it, e.g. "assets/prefabs/Ball.json".
  const std::string& File() const { return _file; }
  /// Where in the file: "objects/Canvas/PausePanel/components/Button/target"; empty for the
  /// file as a whole.
  const std::string& Path() const { return _path; }
  const std::string& Detail() const { return _detail; }
  /// The chain of files and objects that included the prefab, or empty.
  const std::string& UsedBy() const { return _usedBy; }

 private:
  std::string _file;
  std::string _path;
  std::string _detail;
  std::string _usedBy;
};

}  // namespace bw
