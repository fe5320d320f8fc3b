/*
 * Turns a resource name into a loaded controller and remembers the outcome. Load answers from the
 * cache when it can; otherwise it checks the name, has AnimatorControllerReader read the file
 * under the root, logs any error and stores the result, good or bad. SetRoot empties the cache
 * because its entries belong to the old folder.
 */
#include "platform/animation/AnimatorControllerLibrary.h"

#include "platform/backend/AssetFiles.h"
#include "platform/core/Log.h"

namespace bw {
namespace {

// Resource names stay inside the animations folder.
bool IsResourceName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/' ||
      name.find('\\') != std::string_view::npos) {
    return false;
  }
  // Checks the name part by part: "UI/Panel" gives "UI" and "Panel" and passes, while "UI/../x"
  // stops at ".." and "UI//x" at the empty part.
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t slash = name.find('/', start);
    std::string_view part = name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

}  // namespace

AnimatorControllerLibrary::AnimatorControllerLibrary(std::filesystem::path assetsRoot, std::string label)
    : _root(std::move(assetsRoot)), _label(std::move(label)) {}

AnimatorControllerLibrary& AnimatorControllerLibrary::Shared() {
  // Until the game names its assets folder, the one it would find by itself.
  static AnimatorControllerLibrary library(AssetFiles::FindRoot({}).value_or(std::filesystem::path()));
  return library;
}

std::string AnimatorControllerLibrary::SourceOf(std::string_view name) const {
  return _label + "/animations/" + std::string(name) + ".json";
}

const AnimatorControllerReader::Result& AnimatorControllerLibrary::Load(std::string_view name) {
  if (auto it = _cache.find(name); it != _cache.end()) return it->second;
  AnimatorControllerReader::Result result;
  if (!IsResourceName(name)) {
    result.error = "animator controller \"" + std::string(name) +
                   "\": not a resource name (names like \"Spring\" or \"UI/Panel\" stand for files under " +
                   _label + "/animations/)";
  } else {
    result = AnimatorControllerReader::ReadFile(_root / "animations" / (std::string(name) + ".json"),
                                                SourceOf(name));
  }
  if (!result.error.empty()) Log::Error(result.error);
  // Map entries do not move when others are added, so the returned reference stays good until
  // SetRoot or Clear empties the cache; copy what must outlive that.
  return _cache.emplace(std::string(name), std::move(result)).first->second;
}

void AnimatorControllerLibrary::SetRoot(std::filesystem::path assetsRoot, std::string label) {
  _root = std::move(assetsRoot);
  _label = std::move(label);
  _cache.clear();
}

}  // namespace bw
