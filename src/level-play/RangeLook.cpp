/*
 * Resolves a range name or level number to an index into four parallel lists, with -1 for no
 * match. All searches stop at the shortest list, so an index they return is valid in each of them.
 */
#include "level-play/RangeLook.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace bw {

int RangeLook::Count() const {
  return static_cast<int>(std::min({ranges.size(), firstLevels.size(), accents.size(), bands.size()}));
}

void RangeLook::Awake() {
  const std::size_t n = ranges.size();
  if (firstLevels.size() != n || accents.size() != n || bands.size() != n)
    Log::Error(GetGameObject().Path() +
               "/RangeLook: ranges, firstLevels, accents and bands differ in length; "
               "only the first " +
               std::to_string(Count()) + " ranges have a look");
  if (!range.empty() && IndexOf(range) < 0)
    Log::Error(GetGameObject().Path() + "/RangeLook/range: no range is called \"" + range + "\"");
}

int RangeLook::IndexOf(const std::string& name) const {
  for (int i = 0; i < Count(); ++i)
    if (ranges[i] == name) return i;
  return -1;
}

int RangeLook::IndexOfLevel(const std::string& level) const {
  int number = 0;
  const char* end = level.data() + level.size();
  auto [stop, error] = std::from_chars(level.data(), end, number);
  // The whole name must be a number: "21" passes, while "21a" stops before the end and "Home"
  // fails to parse.
  if (level.empty() || error != std::errc() || stop != end) return -1;
  int found = -1;
  // The lists need not be sorted: with first levels 1, 21 and 41, level 25 gives index 1. On equal
  // first levels the later entry wins.
  for (int i = 0; i < Count(); ++i)
    if (firstLevels[i] <= number && (found < 0 || firstLevels[i] >= firstLevels[found])) found = i;
  return found;
}

int RangeLook::SceneRange() const {
  // An unknown name gives -1 here; it does not fall back to the level number.
  if (!range.empty()) return IndexOf(range);
  const Scene* scene = GetScene();
  return scene ? IndexOfLevel(scene->Name()) : -1;
}

}  // namespace bw
