#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

/// Clicks every button below its object (a canvas, a panel) audibly, when sound is on. It finds
/// the buttons when it starts: a button added under it later stays silent. The sound goes
/// straight to the device, so a button that leaves the scene is still heard.
class ClickSound : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;

  static void Describe(ComponentType<ClickSound>& type);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Listen(GameObject& object);

  rx::CompositeDisposable _clicks;
};

}  // namespace bw
