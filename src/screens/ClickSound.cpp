/*
 * Walks the object's subtree once at the start and subscribes a sound to each button found.
 */
#include "screens/ClickSound.h"

#include "persistence/GamePrefs.h"
#include "platform/audio/AudioClipField.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace bw {

void ClickSound::Describe(ComponentType<ClickSound>& type) {
  type.Field("clip", &ClickSound::clip).Field("volume", &ClickSound::volume);
}

void ClickSound::Start() { Listen(GetGameObject()); }

// The handlers capture `this`, so they must not outlive the component.
void ClickSound::OnDestroy() { _clicks.Dispose(); }

void ClickSound::Listen(GameObject& object) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    if (auto* button = dynamic_cast<Button*>(object.ComponentAt(i)))
      button->OnClick().Subscribe([this] { GamePrefs::Sound(*this, clip, volume); }).AddTo(_clicks);
  }
  // Children are visited whether active or not, so buttons in closed panels click too.
  for (std::size_t i = 0; i < object.ChildCount(); ++i) Listen(*object.Child(i));
}

}  // namespace bw
