#pragma once

#include <string>

#include "platform/storage/DataFile.h"

namespace bw {

/// A scene, prefab or asset file that cannot be loaded. The message names the file, the path
/// inside it and what is wrong, for the level designer who has to fix it:
/// `assets/scenes/14.json: objects/Launcher (2)/components/Launcher/rotationAngle: expected a
/// number, got "45deg"`. A problem inside a prefab also says which file used the prefab.
///
/// `File()` is the file as the designer knows it ("assets/prefabs/Ball.json"), `Path()` the
/// place in it ("objects/Canvas/PausePanel/components/Button/target", empty for the whole file).
class SceneLoadError : public DataFileError {
 public:
  SceneLoadError(std::string file, std::string path, std::string detail, std::string usedBy = {});

  /// The chain of files and objects that included the prefab, or empty.
  const std::string& UsedBy() const { return _usedBy; }

 private:
  std::string _usedBy;
};

}  // namespace bw
