/*
 * Shows how a level went: its title, the tries and time counted up beside their targets, and a
 * star filled according to the targets met. SetLevelSettings and SetScore only store values and
 * set the starting texts, so both must be called before AnimateScore, which reads them. After the
 * last level in the build order, Start also opens the finale inside the same card. A panel marked
 * as the congratulation panel skips all of these steps.
 */
#include "screens/LevelCompletedPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "level-play/AchievementRules.h"
#include "persistence/DataCtrl.h"
#include "persistence/GamePrefs.h"
#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/Localization.h"
#include "platform/services/PlatformServices.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace bw {
namespace {

// Pads to two digits and never cuts: 7 gives "07" and 125 gives "125".
std::string TwoDigits(long value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%02ld", value);
  return buffer;
}

// What one run of the score animation counts with; its tweens share it.
struct ScoreRun {
  // The tweens go on after AnimateScore has returned, so their callbacks share ownership of this
  // through a shared pointer.
  float totalFill = 0.0f;
  int tempTries = 0;
  float tempTime = 0.0f;
};

}  // namespace

void LevelCompletedPanel::Describe(ComponentType<LevelCompletedPanel>& type) {
  type.Field("isCongratulationPanel", &LevelCompletedPanel::isCongratulationPanel)
      .Field("text", &LevelCompletedPanel::text)
      .Field("starFill", &LevelCompletedPanel::starFill)
      .Field("triesText", &LevelCompletedPanel::triesText)
      .Field("timeText", &LevelCompletedPanel::timeText)
      .Field("starParticles", &LevelCompletedPanel::starParticles)
      .Field("audioSource", &LevelCompletedPanel::audioSource)
      .Field("countSound", &LevelCompletedPanel::countSound)
      .Field("rewardSound", &LevelCompletedPanel::rewardSound)
      .Field("nextButton", &LevelCompletedPanel::nextButton)
      .Field("finale", &LevelCompletedPanel::finale)
      .Field("finaleStarsText", &LevelCompletedPanel::finaleStarsText);
}

void LevelCompletedPanel::Start() {
  if (isCongratulationPanel) return;
  SetTitle();
  ShowFinaleAfterTheLastLevel();
}

void LevelCompletedPanel::ShowFinaleAfterTheLastLevel() {
  PlatformServices* services = ServicesOf(*this);
  SceneManager* scenes = services ? services->Scenes : nullptr;
  // The flag lets this run only once, as a second pass would make the card taller again.
  if (_finale || !scenes || scenes->SceneCount() == 0) return;
  const BuildOrder& order = scenes->Order();
  if (GetScene()->Name() != order.Name(scenes->SceneCount() - 1)) return;
  // The level's own result keeps its place; the words that the game is finished and the stars
  // of the whole game come under it. The level has been recorded by now, so its own star counts.
  _finale = true;
  if (nextButton) nextButton->SetActive(false);
  const int stars = DataCtrl::instance ? StarsOf(DataCtrl::instance->data, order.Names()) : 0;
  if (finaleStarsText)
    finaleStarsText->text = std::to_string(stars) + " / " + std::to_string(LevelCount(order.Names()));
  if (!finale) return;
  finale->SetActive(true);
  GameObject* card = finale->Parent();
  RectTransform* cardRect = card ? card->GetComponent<RectTransform>() : nullptr;
  RectTransform* room = finale->GetComponent<RectTransform>();
  // The card grows by the finale's own height value to make room for it: 400 with a finale of 150
  // becomes 550.
  if (cardRect && room) cardRect->sizeDelta.y += room->sizeDelta.y;
}

// Counts levels and not star values: a level adds one when its stored value is above zero,
// whatever that value is. Scenes that are not levels and levels without an entry add nothing.
int LevelCompletedPanel::StarsOf(const Data& data, const std::vector<std::string>& sceneNames) {
  return static_cast<int>(std::count_if(sceneNames.begin(), sceneNames.end(), [&](const std::string& name) {
    if (!IsLevelName(name)) return false;
    auto star = data.LevelsStars.find(name);
    return star != data.LevelsStars.end() && star->second > 0;
  }));
}

void LevelCompletedPanel::SetTitle() {
  PlatformServices* services = ServicesOf(*this);
  if (!text || !services || !services->Locales) return;
  text->text = services->Locales->Get("Main", "Level Completed!", GetScene()->Name());
}

std::string LevelCompletedPanel::FormatTime(float time) {
  // Whole seconds first, so that 59.6 s reads 01:00 and never 00:60.
  long total = std::lround(std::max(0.0f, time));
  // Minutes are not carried into hours: 125 seconds read 02:05 and 3600 read 60:00. A negative
  // time has been raised to zero above.
  return TwoDigits(total / 60) + ":" + TwoDigits(total % 60);
}

void LevelCompletedPanel::SetLevelSettings(int neededTries, float neededTime) {
  if (isCongratulationPanel) return;
  _neededTries = neededTries;
  _neededTime = neededTime;
  // The counters start from zero, where the animation begins: with three needed tries the text
  // reads "0 / 3".
  if (triesText) triesText->text = "0 / " + std::to_string(neededTries);
  if (timeText) timeText->text = FormatTime(0) + " / " + FormatTime(neededTime);
}

void LevelCompletedPanel::SetScore(int tries, float time) {
  if (isCongratulationPanel) return;
  _tries = tries;
  _time = time;
}

void LevelCompletedPanel::AnimateScore() {
  // Zero tries means that no score has been set, so there is nothing to count up.
  if (isCongratulationPanel || _tries == 0) return;
  auto run = std::make_shared<ScoreRun>();
  // Each target met gives half the star and each one missed a tenth, so the fill is 1.0 for both,
  // 0.6 for one and 0.2 for none. Exactly meeting a target counts as met.
  run->totalFill = (_tries <= _neededTries ? 0.5f : 0.1f) + (_time <= _neededTime ? 0.5f : 0.1f);
  // The callbacks below hold plain pointers to the panel and its star, so each tween is tied to
  // the panel's life.
  LifeWatch alive = Watch();

  if (starFill) {
    UiImage* star = starFill;
    Tweens::To<float>(
        TweensOf(*this), [star] { return star->fillAmount; }, [star](float v) { star->fillAmount = v; },
        run->totalFill, kAnimationSeconds)
        .SetTarget(alive)
        .OnStart([this] {
          if (audioSource && countSound) audioSource->PlayOneShot(countSound);
        })
        .OnComplete([this, run] {
          // The counting sound is stopped before the reward starts, since both use the same source
          // and a later stop would cut the reward off.
          if (audioSource) audioSource->Stop();
          // The exact comparison holds because 0.5 and 0.5 add up to 1.0 without rounding, so only
          // a run that met both targets is rewarded.
          if (run->totalFill == 1.0f) {
            // Reduced motion leaves out the particles only; the reward sound still plays.
            if (starParticles && !GamePrefs::ReducedMotion(*this)) starParticles->SetActive(true);
            if (audioSource && rewardSound) audioSource->PlayOneShot(rewardSound);
          }
        });
  }
  // The cast drops the fraction, so the text shows whole tries: 2.7 on the way to 3 still reads 2.
  Tweens::To<float>(
      TweensOf(*this), [run] { return static_cast<float>(run->tempTries); },
      [run](float v) { run->tempTries = static_cast<int>(v); }, static_cast<float>(_tries), kAnimationSeconds)
      .SetTarget(alive)
      .OnUpdate([this, run] {
        if (triesText)
          triesText->text = std::to_string(run->tempTries) + " / " + std::to_string(_neededTries);
      });
  Tweens::To<float>(
      TweensOf(*this), [run] { return run->tempTime; }, [run](float v) { run->tempTime = v; }, _time,
      kAnimationSeconds)
      .SetTarget(alive)
      .OnUpdate([this, run] {
        // Both times go through the same rounding, so a run that took exactly the needed time ends
        // with two equal texts.
        if (timeText) timeText->text = FormatTime(run->tempTime) + " / " + FormatTime(_neededTime);
      });
}

}  // namespace bw
