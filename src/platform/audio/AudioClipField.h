#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/FieldTraits.h"

namespace bw {

/// Sound clips in scene files are resource paths under assets/audio ("Goal"), or null. A loader
/// without the game's clip library (a tool, a test) leaves clips empty: sounds are not needed
/// to build a scene.
template <>
struct FieldTraits<std::shared_ptr<const AudioClip>> {
  static void Read(const Json& value, std::shared_ptr<const AudioClip>& out, const FieldReader& at) {
    if (value.is_null()) {
      out = nullptr;
      return;
    }
    if (!value.is_string()) at.Expected("a sound path such as \"Goal\"", value);
    AudioClips* clips = at.Service<AudioClips>();
    if (!clips) {
      out = nullptr;
      return;
    }
    out = clips->Get(value.get<std::string>());
    if (!out) at.Report("the sound \"" + value.get<std::string>() + "\" does not load; it stays silent");
  }
};

}  // namespace bw
