#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace bw {

/// What a sound file's header tells without decoding it.
struct SoundHeader {
  /// Seconds of sound; 0 when the header does not say (a format read only by decoding).
  float lengthSeconds = 0.0f;
};

/// Reads the header of a WAV (RIFF) or Ogg (Vorbis, Opus) file: its length from the sample
/// count and rate, in a few hundred bytes from its start and its last page. Nothing, and
/// `error` filled, when the file cannot be read, is empty, or is a WAV or Ogg file whose header
/// is broken. Files of other kinds pass with an unknown length; their decoder judges them.
std::optional<SoundHeader> ReadSoundHeader(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace bw
