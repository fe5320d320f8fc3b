/*
 * Picks a ghost that has not been shown, marks it, activates it and fades it in, then counts and
 * reports it. The map filled at start tells which ghosts are used up, while the running count
 * decides when hints are finished.
 */
#include "hints/HintSystemManager.h"

#include "hints/HintItem.h"
#include "level-play/GameManager.h"
#include "platform/scene/Scene.h"
#include "platform/services/Guarded.h"
#include "platform/services/PlatformServices.h"
#include "services/AnalyticsEvents.h"

namespace bw {

void HintSystemManager::Describe(ComponentType<HintSystemManager>& type) {
  type.Field("hints", &HintSystemManager::hints);
}

void HintSystemManager::Inject(GameManager& gameManager) { _gameManager = &gameManager; }

void HintSystemManager::Start() {
  for (HintItem* item : hints)
    if (item) _hintItemsStatus[item] = false;
}

HintItem* HintSystemManager::ChooseNext() const {
  HintItem* fallback = nullptr;
  for (HintItem* item : hints) {
    if (!item) continue;
    auto status = _hintItemsStatus.find(item);
    if (status != _hintItemsStatus.end() && status->second) continue;
    // Kept in case every ghost left is covered: the first of them is then shown anyway.
    if (!fallback) fallback = item;
    if (!item->IsColliding) return item;
  }
  return fallback;
}

void HintSystemManager::ShowHint(const std::string& rewardReason) {
  if (HintsFinished()) return;
  HintItem* item = ChooseNext();
  if (!item) return;  // only unset entries remain; nothing can be shown
  _hintItemsStatus[item] = true;
  item->GetGameObject().SetActive(true);
  item->Show();
  ++_hintsShown;
  if (_gameManager) ++_gameManager->HintsUsed;
  // Reported last, when the hint is already on show and counted, so the event carries the new
  // count.
  Guarded("the hint-used event", [&] {
    PlatformServices* services = ServicesOf(*this);
    AnalyticsEvents::HintUsed(services ? services->Analytics : nullptr, GetScene()->Name(), _hintsShown,
                              rewardReason);
  });
}

}  // namespace bw
