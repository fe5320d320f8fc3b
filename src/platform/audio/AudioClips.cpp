/*
 * Turns resource paths into shared clips. Get answers from the cache when it can; otherwise
 * Resolve picks a file, the device decodes it, and the result is cached even when it is null.
 * Clear therefore also lets failed paths be tried again.
 */
#include "platform/audio/AudioClips.h"

#include "platform/backend/AssetFiles.h"
#include "platform/core/Log.h"

namespace bw {

AudioClips::AudioClips(IAudioDevice& device, std::filesystem::path audioFolder)
    : _device(device), _folder(std::move(audioFolder)) {}

std::filesystem::path AudioClips::Resolve(std::string_view resourcePath, std::string& error) const {
  std::filesystem::path relative(resourcePath);
  // The root name test catches Windows paths such as "C:Hit", which name a drive yet are not
  // absolute.
  if (resourcePath.empty() || relative.is_absolute() || relative.has_root_name()) {
    error = "not a path inside the audio folder";
    return {};
  }
  for (const auto& part : relative) {
    if (part == "..") {
      error = "a clip path must not leave the audio folder";
      return {};
    }
  }
  const auto ext = relative.extension().string();
  if (ext == ".wav" || ext == ".ogg") {
    auto file = _folder / relative;
    if (AssetFiles::CanOpen(file)) return file;
    error = "no such file";
    return {};
  }
  for (const char* candidate : {".wav", ".ogg"}) {
    auto file = _folder / relative;
    // Appends to the whole name, so "Ball/Hit.v2" becomes "Ball/Hit.v2.wav"; replacing the
    // extension would lose ".v2".
    file += candidate;
    if (AssetFiles::CanOpen(file)) return file;
  }
  error = "no .wav or .ogg file of that name";
  return {};
}

std::shared_ptr<const AudioClip> AudioClips::Get(std::string_view resourcePath) {
  if (auto it = _clips.find(resourcePath); it != _clips.end()) return it->second;
  std::string error;
  std::shared_ptr<const AudioClip> clip;
  auto file = Resolve(resourcePath, error);
  if (file.empty()) {
    Log::Error((_folder / std::filesystem::path(resourcePath)).string() + ": " + error);
  } else {
    clip = _device.LoadClip(std::string(resourcePath), file);
  }
  _clips.emplace(std::string(resourcePath), clip);
  return clip;
}

}  // namespace bw
