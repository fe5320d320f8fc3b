#include "services/LocalServiceOverlays.h"

#include <cmath>
#include <sstream>

#include "platform/services/LocalAdService.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalStoreReview.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Text.h"

namespace bw {
namespace {

LocalAdService* LocalAds(const Component& c) {
  PlatformServices* s = ServicesOf(c);
  return s ? dynamic_cast<LocalAdService*>(s->Ads) : nullptr;
}

}  // namespace

void LocalServiceOverlays::Describe(ComponentType<LocalServiceOverlays>& type) {
  type.Field("houseAd", &LocalServiceOverlays::houseAd)
      .RequiredField("houseAdCountdown", &LocalServiceOverlays::houseAdCountdown)
      .Field("reviewDialog", &LocalServiceOverlays::reviewDialog)
      .Field("achievementsScreen", &LocalServiceOverlays::achievementsScreen)
      .Field("achievementsList", &LocalServiceOverlays::achievementsList)
      .Method("CloseAd", &LocalServiceOverlays::CloseAd)
      .Method("CloseReview", &LocalServiceOverlays::CloseReview)
      .Method("CloseAchievements", &LocalServiceOverlays::CloseAchievements);
}

void LocalServiceOverlays::Update() {
  PlatformServices* services = ServicesOf(*this);
  if (!services) return;

  if (LocalAdService* ads = LocalAds(*this); ads && houseAd) {
    bool showing = ads->IsShowing();
    if (houseAd->ActiveSelf() != showing) houseAd->SetActive(showing);
    if (showing && houseAdCountdown) {
      int seconds = static_cast<int>(std::ceil(ads->RemainingSeconds()));
      houseAdCountdown->text = seconds > 0 ? "Reward in " + std::to_string(seconds) : "Reward earned!";
    }
  }

  if (auto* review = dynamic_cast<LocalStoreReview*>(services->StoreReview); review && reviewDialog) {
    if (review->PromptsShown() > _reviewPromptsSeen) reviewDialog->SetActive(true);
    _reviewPromptsSeen = review->PromptsShown();
  }

  if (auto* games = dynamic_cast<LocalGameServices*>(services->GameServices); games && achievementsScreen) {
    if (games->AchievementScreensAsked() > _achievementScreensSeen) {
      std::ostringstream list;
      if (games->Achievements().empty()) list << "No achievements yet.";
      for (const auto& [id, percent] : games->Achievements())
        list << id << "  " << std::lround(percent) << "%\n";
      if (achievementsList) achievementsList->text = list.str();
      achievementsScreen->SetActive(true);
    }
    _achievementScreensSeen = games->AchievementScreensAsked();
  }
}

void LocalServiceOverlays::CloseAd() {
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
