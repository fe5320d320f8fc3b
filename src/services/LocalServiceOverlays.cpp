/*
 * Polls the local ad, review and game services each frame and switches the matching overlay
 * objects. The ad overlay mirrors whether an ad is showing; the review dialog and the achievements
 * screen open when a counter in their service has grown since the last frame. The close methods
 * hide an overlay directly, and it stays hidden until its service gives a new cause. Services are
 * reached through a `dynamic_cast`, so another implementation leaves its overlay untouched.
 */
#include "services/LocalServiceOverlays.h"

#include <cmath>

#include "platform/services/LocalAdService.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalStoreReview.h"
#include "platform/services/Localization.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Text.h"
#include "services/Achievements.h"

namespace bw {
namespace {

// Null without platform services, without an ad service, or with one of another type; a
// `dynamic_cast` of a null pointer is null, so one check by the caller covers all three.
LocalAdService* LocalAds(const Component& c) {
  PlatformServices* s = ServicesOf(c);
  return s ? dynamic_cast<LocalAdService*>(s->Ads) : nullptr;
}

}  // namespace

void LocalServiceOverlays::Describe(ComponentType<LocalServiceOverlays>& type) {
  type.Field("houseAd", &LocalServiceOverlays::houseAd)
      .Field("houseAdCountdown", &LocalServiceOverlays::houseAdCountdown)
      .Field("reviewDialog", &LocalServiceOverlays::reviewDialog)
      .Field("achievementsScreen", &LocalServiceOverlays::achievementsScreen)
      .Field("achievementNames", &LocalServiceOverlays::achievementNames)
      .Field("achievementProgress", &LocalServiceOverlays::achievementProgress)
      .Field("achievementMarks", &LocalServiceOverlays::achievementMarks)
      .Method("CloseAd", &LocalServiceOverlays::CloseAd)
      .Method("CloseReview", &LocalServiceOverlays::CloseReview)
      .Method("CloseAchievements", &LocalServiceOverlays::CloseAchievements);
}

void LocalServiceOverlays::Update() {
  PlatformServices* services = ServicesOf(*this);
  if (!services) return;

  if (LocalAdService* ads = LocalAds(*this); ads && houseAd) {
    bool showing = ads->IsShowing();
    // Compared first, so `SetActive` is called only when the state changes.
    if (houseAd->ActiveSelf() != showing) houseAd->SetActive(showing);
    if (showing && houseAdCountdown) {
      // Rounded up, so 4.2 s left shows 5 and 0.3 s still shows 1; with texts available, the
      // earned message appears only when no time is left.
      int seconds = static_cast<int>(std::ceil(ads->RemainingSeconds()));
      houseAdCountdown->text = !services->Locales ? std::to_string(seconds)
                               : seconds > 0      ? services->Locales->Get("Main", "Reward in {0}", seconds)
                                                  : services->Locales->Get("Main", "Reward earned!");
    }
  }

  if (auto* review = dynamic_cast<LocalStoreReview*>(services->StoreReview); review && reviewDialog) {
    // Only growth opens the dialog, and the count is stored right after, so a dialog the player
    // closed stays closed until another prompt is asked for. Two prompts within one frame open it
    // once.
    if (review->PromptsShown() > _reviewPromptsSeen) reviewDialog->SetActive(true);
    _reviewPromptsSeen = review->PromptsShown();
  }

  if (auto* games = dynamic_cast<LocalGameServices*>(services->GameServices); games && achievementsScreen) {
    if (games->AchievementScreensAsked() > _achievementScreensSeen) {
      // Filled before the screen is switched on, so it opens with current names and progress.
      ShowAchievementRows();
      achievementsScreen->SetActive(true);
    } else if (achievementsScreen->ActiveSelf() && services->Locales &&
               services->Locales->SelectionVersion() != _languageShown) {
      // The screen is already open and the language selection has changed since the rows were
      // filled, so they are built again.
      ShowAchievementRows();
    }
    _achievementScreensSeen = games->AchievementScreensAsked();
  }
}

void LocalServiceOverlays::ShowAchievementRows() {
  PlatformServices* services = ServicesOf(*this);
  auto* games = services ? dynamic_cast<LocalGameServices*>(services->GameServices) : nullptr;
  if (!games) return;
  Localization* texts = services->Locales;
  // Remembered for the comparison in `Update`; -1 stands for no localization.
  _languageShown = texts ? texts->SelectionVersion() : -1;
  for (std::size_t i = 0; i < Achievements::kAll.size(); ++i) {
    const Achievements::Entry& entry = Achievements::kAll[i];
    const double percent = games->AchievementProgress(entry.id);
    // The three row lists are checked separately, for length and for null, so a scene may leave
    // out a name, a percentage or a mark without affecting the rest of the row.
    if (i < achievementNames.size() && achievementNames[i])
      achievementNames[i]->text = texts ? texts->Get("Main", entry.nameKey) : entry.nameKey;
    // Rounded down so the text agrees with the mark below: 99.9 shows 99% and no mark, and 100%
    // appears only from 100 on.
    if (i < achievementProgress.size() && achievementProgress[i])
      achievementProgress[i]->text = std::to_string(std::lround(std::floor(percent))) + "%";
    if (i < achievementMarks.size() && achievementMarks[i]) achievementMarks[i]->SetActive(percent >= 100.0);
  }
}

void LocalServiceOverlays::CloseAd() {
  // The service is told to skip only while an ad is showing; the overlay is then hidden at once
  // instead of at the next `Update`.
  if (LocalAdService* ads = LocalAds(*this); ads && ads->IsShowing()) ads->Skip();
  if (houseAd) houseAd->SetActive(false);
}

void LocalServiceOverlays::CloseReview() {
  if (reviewDialog) reviewDialog->SetActive(false);
}

void LocalServiceOverlays::CloseAchievements() {
  if (achievementsScreen) achievementsScreen->SetActive(false);
}

}  // namespace bw
