#include "screens/SplashScreenManager.h"

#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/PlatformServices.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UiImage.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace bw {
namespace {

Tween FadeTo(UiImage& image, float alpha, float seconds) {
  return Tweens::To<float>(
             Tweens::ManagerOf(image.GetGameObject()), [&image] { return image.color.a; },
             [&image](float a) {
               Color c = image.color;
               c.a = a;
               image.color = c;
             },
             alpha, seconds)
      .SetTarget(image.GetGameObject().Watch());
}

}  // namespace

void SplashScreenManager::Start() {
  PlatformServices* services = ServicesOf(*this);
  SceneManager* scenes = services ? services->Scenes : nullptr;
  if (scenes) {
    const int own = scenes->ActiveSceneBuildIndex();
    _loading = scenes->LoadSceneAsync((own < 0 ? 0 : own) + 1);
    _loading->SetAllowSceneActivation(false);
  } else {
    Log::Error("SplashScreenManager on " + GetGameObject().Path() +
               " has no scene manager: it stays on the splash");
  }
  if (!splashImage) {
    Log::Error("SplashScreenManager on " + GetGameObject().Path() + " has no splashImage");
    RequestTracking();
    return;
  }
  Transform& logo = splashImage->GetGameObject().GetTransform();
  Sequence sequence = Tweens::NewSequence(TweensOf(*this));
  sequence.Append(FadeTo(*splashImage, 1.0f, kFadeInSeconds))
      .Append(FadeTo(*splashImage, kDimAlpha, kDimSeconds))
      .Insert(0.0f, TransformTweens::ScaleLocal(logo, {kShrinkScale, kShrinkScale}, kShrinkSeconds));
  sequence.SetTarget(GetGameObject().Watch()).OnComplete([this] { RequestTracking(); });
}

void SplashScreenManager::RequestTracking() {
#if defined(__APPLE__) && TARGET_OS_IOS
  // The consent prompt needs the platform's tracking framework, which this build does not
  // link; the scene switch does not wait for it.
  Log::Info("App Tracking Transparency request is not available in this build");
#else
  Log::Info("App Tracking Transparency status not checked: the platform is not iOS");
#endif
  StartRoutine(LoadNextScene());
}

Routine SplashScreenManager::LoadNextScene() {
  // An allowed activation lands at the end of the frame it was allowed in, so the one frame the
  // splash keeps after its animation comes first.
  co_await NextFrame();
  if (_loading) _loading->SetAllowSceneActivation(true);
}

}  // namespace bw
