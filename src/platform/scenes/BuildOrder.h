#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

/// The scenes of the game in their build order: index 0 is the first scene the game opens.
/// Read from `assets/build-order.json`, a JSON list of scene names.
class BuildOrder {
 public:
  BuildOrder() = default;
  /// Names must be distinct, non-empty and usable as file names; else std::invalid_argument.
  explicit BuildOrder(std::vector<std::string> names);

  /// Reads `build-order.json` in the assets folder; a missing or malformed file is a
  /// `SceneLoadError` naming it.
  static BuildOrder Load(const std::filesystem::path& assetsDirectory);
  /// Reads the list from JSON text (`file` names it in messages).
  static BuildOrder Parse(std::string_view text, const std::string& file = "assets/build-order.json");

  int Count() const { return static_cast<int>(_names.size()); }
  /// The scene at `index`; the index must be in range.
  const std::string& Name(int index) const { return _names.at(static_cast<std::size_t>(index)); }
  /// The build index of a scene, or -1.
  int IndexOf(std::string_view name) const;
  bool Contains(int index) const { return index >= 0 && index < Count(); }
  const std::vector<std::string>& Names() const { return _names; }

 private:
  std::vector<std::string> _names;
};

}  // namespace bw
