/*
 * Sets up one level's button from the save, then keeps the click that opens its scene. Start puts
 * the lock, completed look and star over what the scene gave the button, subscribes the click, and
 * last lets CheckIfNewlyAddedLevel open level 61. The save must be loaded before Start: otherwise
 * only the label is set, an error is logged and a press opens nothing.
 */
#include "screens/LevelSelectionButton.h"

#include <algorithm>

#include "persistence/DataCtrl.h"
#include "platform/core/Log.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace bw {
namespace {

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

void AddOnce(std::vector<std::string>& list, const std::string& value) {
  if (!Contains(list, value)) list.push_back(value);
}

}  // namespace

void LevelSelectionButton::Start() {
  if (levelText) levelText->text = targetLevel + ".";
  if (!DataCtrl::instance) {
    Log::Error("LevelSelectionButton on " + GetGameObject().Path() + ": the save is not loaded");
    return;
  }
  const Data& data = DataCtrl::instance->data;
  const bool unlocked = Contains(data.UnlockedLevels, targetLevel);
  if (lockImage) lockImage->SetActive(!unlocked);
  if (button) button->interactable = unlocked;
  if (image && completedSprite && Contains(data.CompletedLevels, targetLevel))
    image->sprite = completedSprite;
  // A level with no entry and one with 0 stars both leave the star as the scene set it.
  auto stars = data.LevelsStars.find(targetLevel);
  if (star && stars != data.LevelsStars.end() && stars->second > 0) star->GetGameObject().SetActive(true);
  if (button) {
    _clicks = button->OnClick().Subscribe([this] {
      PlatformServices* services = ServicesOf(*this);
      if (services && services->Scenes) services->Scenes->LoadScene(targetLevel);
    });
  }
  // Must come after the lock and button are set above, since it overrides both for a save that has
  // 60 but not yet 61.
  CheckIfNewlyAddedLevel();
}

void LevelSelectionButton::CheckIfNewlyAddedLevel() {
  if (targetLevel != "61" || !DataCtrl::instance) return;
  Data& data = DataCtrl::instance->data;
  if (!Contains(data.UnlockedLevels, "60")) return;
  if (lockImage) lockImage->SetActive(false);
  if (button) button->interactable = true;
  AddOnce(data.UnlockedLevels, "61");
  AddOnce(data.UnlockedLevelsRange, "61-80");
  DataCtrl::instance->SaveData();
}

}  // namespace bw
