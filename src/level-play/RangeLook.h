#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteField.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

/// The looks of the game's ranges of twenty levels, one entry per range in play order: its
/// name (the name of its backdrop, `Sprites/Backgrounds/<name>`), its first level, its accent
/// colour and the patterned band that carries the accent. The `RangeLooks` prefab holds them;
/// the art generator writes it from the palette, so edit the palette, not the prefab.
/// The scene's range is `range` when a scene names one, else the range its level number falls
/// in; a scene that is no level (Home, Level Selection) has none of its own.
class RangeLook : public Component {
 public:
  std::vector<std::string> ranges;
  std::vector<int> firstLevels;
  std::vector<Color> accents;
  std::vector<std::shared_ptr<const Sprite>> bands;
  /// Names the scene's range instead of its level number.
  std::string range;

  /// The entry of the range called `name`; -1 for a name no range has.
  int IndexOf(const std::string& name) const;
  /// The entry of the range that level `level` ("21") belongs to: the last whose first level is
  /// not above it. -1 for a name that is no level number, or one before the first range.
  int IndexOfLevel(const std::string& level) const;
  /// The scene's range: `range` when set, else by the scene's name as a level number.
  int SceneRange() const;
  /// How many entries are whole (every list has them).
  int Count() const;

  static void Describe(ComponentType<RangeLook>& type) {
    type.Field("ranges", &RangeLook::ranges)
        .Field("firstLevels", &RangeLook::firstLevels)
        .Field("accents", &RangeLook::accents)
        .Field("bands", &RangeLook::bands)
        .Field("range", &RangeLook::range);
  }

 protected:
  void Awake() override;
};

}  // namespace bw
