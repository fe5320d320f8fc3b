#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace bw {

class SceneLoadOperation;
class UiImage;

/// The splash: loads the scene after it in the build order in the background while the logo
/// fades in, dims and shrinks (2.2 s), then lets that scene replace it one frame later. The
/// switch never comes before the animation has ended, and waits for the load if it is slower.
class SplashScreenManager : public Component {
 public:
  static constexpr float kFadeInSeconds = 1.5f;
  static constexpr float kDimSeconds = 0.7f;
  static constexpr float kDimAlpha = 0.3f;
  static constexpr float kShrinkSeconds = 2.2f;
  static constexpr float kShrinkScale = 0.6f;

  /// The logo (set in the scene, with its starting alpha and scale).
  UiImage* splashImage = nullptr;

  /// The end of the logo animation: asks for tracking consent where the platform has it (only
  /// iOS does; elsewhere a log line says it was skipped), then lets the next scene in.
  void RequestTracking();

 protected:
  void Start() override;

 private:
  Routine LoadNextScene();

  std::shared_ptr<SceneLoadOperation> _loading;
};

}  // namespace bw
