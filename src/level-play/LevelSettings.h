#pragma once

#include "platform/scene/RecordType.h"

namespace bw {

/// The limits of one level within which its star is earned: both are inclusive.
struct LevelSettings {
  /// The highest try number that still earns the star.
  int MaxTries = 2;
  /// The longest level time, in seconds of game time, that still earns the star.
  float MaxDuration = 60.0f;

  static void Describe(RecordType<LevelSettings>& r) {
    r.Field("MaxTries", &LevelSettings::MaxTries).Field("MaxDuration", &LevelSettings::MaxDuration);
  }
};

}  // namespace bw
