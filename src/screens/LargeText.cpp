#include "screens/LargeText.h"

#include "persistence/GamePrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace bw {

void LargeText::Start() {
  if (GamePrefs::IsOn(*this, GamePrefs::LargeTextEnabled)) Apply(true);
}

void LargeText::Update() {
  const bool wanted = GamePrefs::IsOn(*this, GamePrefs::LargeTextEnabled);
  if (wanted != _enlarged) Apply(wanted);
}

void LargeText::Apply(bool enlarged) {
  _enlarged = enlarged;
  _texts.clear();
  // Closed panels are inactive, and their texts must be ready when they open.
  GetGameObject().GetComponentsInChildren(_texts, true);
  for (Text* text : _texts) text->sizeFactor = enlarged ? kFactor : 1.0f;
}

}  // namespace bw
