#pragma once

#include <string>

namespace bw {

/// Where an object built from a file was described, kept on the object (and its copies) so
/// that a later message can point the designer at the right place.
struct ObjectBlueprint {
  /// The file that placed the object: "assets/scenes/14.json".
  std::string file;
  /// The object's path in that file: "objects/Launcher (2)".
  std::string path;
  /// The prefab it is an instance of, or empty.
  std::string prefab;
};

}  // namespace bw
