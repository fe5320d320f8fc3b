#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace bw {

/// A sound loaded by resource path from `assets/audio/` ("Ball/Hit" for
/// `assets/audio/Ball/Hit.wav` or `.ogg`). Clips are shared and immutable; the device that
/// loaded one keeps its decoded samples inside it, so a clip must not be played on another
/// device and must not outlive the device that loaded it.
class AudioClip {
 public:
  AudioClip(std::string resourcePath, std::filesystem::path file, float lengthSeconds,
            std::shared_ptr<void> deviceData = {})
      : _resourcePath(std::move(resourcePath)),
        _file(std::move(file)),
        _length(lengthSeconds),
        _deviceData(std::move(deviceData)) {}

  const std::string& ResourcePath() const { return _resourcePath; }
  const std::filesystem::path& File() const { return _file; }
  /// Seconds of sound at normal speed; 0 when the loader could not tell.
  float Length() const { return _length; }
  /// The loading device's own data; other code must leave it alone.
  void* DeviceData() const { return _deviceData.get(); }

 private:
  std::string _resourcePath;
  std::filesystem::path _file;
  float _length;
  std::shared_ptr<void> _deviceData;
};

}  // namespace bw
