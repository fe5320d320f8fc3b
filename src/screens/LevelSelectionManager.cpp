/*
 * Slides one content rect between the range list at x 0 and a grid of levels. SelectLevelsRange
 * places the chosen grid at the slide distance and moves the content as far the other way, so the
 * two offsets cancel and the grid comes into view. GoBack slides to 0, or loads Home when no grid
 * is active.
 */
#include "screens/LevelSelectionManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/PlatformServices.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace bw {

void LevelSelectionManager::SelectLevelsRange(const std::string& levelsRange) {
  auto entry = levelRangeButtons.find(levelsRange);
  if (entry == levelRangeButtons.end()) return;
  _activeButtons = entry->second;
  if (_activeButtons) _activeButtons->SetActive(true);
  const float distance = SlideDistance();
  // The grid waits one slide away, past the screen's edge however wide the screen is.
  if (RectTransform* grid = _activeButtons ? _activeButtons->GetComponent<RectTransform>() : nullptr)
    grid->anchoredPosition.x = distance;
  SlideTo(-distance, nullptr);
}

float LevelSelectionManager::SlideDistance() const {
  if (!content) return kSlideDistance;
  // A content 1800 wide slides by 1800, one 1200 wide still by 1500.
  return std::max(kSlideDistance, content->LocalRect().width);
}

void LevelSelectionManager::GoBack() {
  if (_goingBack) return;
  if (!_activeButtons) {
    PlatformServices* services = ServicesOf(*this);
    if (services && services->Scenes) services->Scenes->LoadScene("Home");
    return;
  }
  // Set before SlideTo, which without content runs the callback at once; set afterwards, the flag
  // would stay true and block back for good.
  _goingBack = true;
  SlideTo(0.0f, [this] {
    _goingBack = false;
    if (_activeButtons) _activeButtons->SetActive(false);
    _activeButtons = nullptr;
  });
}

void LevelSelectionManager::SlideTo(float x, std::function<void()> done) {
  if (!content) {
    Log::Error("LevelSelectionManager on " + GetGameObject().Path() + " has no content to slide");
    if (done) done();
    return;
  }
  RectTransform* rt = content;
  Tween slide = Tweens::To<float>(
                    TweensOf(*this), [rt] { return rt->anchoredPosition.x; },
                    [rt](float value) { rt->anchoredPosition.x = value; }, x, kSlideSeconds)
                    .SetTarget(rt->GetGameObject().Watch());
  if (done) slide.OnComplete(std::move(done));
}

}  // namespace bw
