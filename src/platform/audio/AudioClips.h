#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/IAudioDevice.h"

namespace bw {

/// Finds clips by resource path under the audio folder and keeps each one loaded once.
/// "Ball/Hit" names `Ball/Hit.wav`, or `Ball/Hit.ogg` when there is no WAV; a path with its
/// extension names that file only. Paths leaving the folder ("..", absolute) are refused.
class AudioClips {
 public:
  AudioClips(IAudioDevice& device, std::filesystem::path audioFolder);

  /// The clip, or none after one error line naming the path; a failed path is not retried.
  std::shared_ptr<const AudioClip> Get(std::string_view resourcePath);

  const std::filesystem::path& Folder() const { return _folder; }
  /// Drops every cached clip: the device must stay open until the clips in use are gone.
  void Clear() { _clips.clear(); }

 private:
  std::filesystem::path Resolve(std::string_view resourcePath, std::string& error) const;

  IAudioDevice& _device;
  std::filesystem::path _folder;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> _clips;
};

}  // namespace bw
