#include "skins/BallSelectionManager.h"

#include <algorithm>

#include "persistence/DataCtrl.h"
#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/scenes/SceneManager.h"
#include "services/AnalyticsEvents.h"

namespace bw {
namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void BallSelectionManager::Inject(di::Optional<IAnalytics> analytics, di::Optional<SceneManager> scenes) {
  _analytics = analytics;
  _scenes = scenes;
}

void BallSelectionManager::Awake() {
  if (Engine* engine = GetEngine()) engine->DontDestroyOnLoad(GetGameObject());
}

void BallSelectionManager::Start() {
  if (_scenes) {
    _scenes->AddSceneLoadedListener([this, watch = Watch()](Scene& scene) {
      if (watch.Alive()) OnSceneLoaded(scene);
    });
  }
}

void BallSelectionManager::OnSceneLoaded(Scene& scene) {
  if (starsCountContainer) starsCountContainer->SetActive(scene.Name() == kHomeScene);
}

const BallScriptableObject* BallSelectionManager::FindItem(const std::string& id) const {
  auto it =
      std::find_if(items.begin(), items.end(), [&](const BallScriptableObject& s) { return s.Id == id; });
  return it == items.end() ? nullptr : &*it;
}

void BallSelectionManager::ItemTapped(const BallScriptableObject& item) {
  DataCtrl* owner = DataCtrl::instance;
  if (!owner) {
    Log::Error("DataCtrl null in the skin shop; the tap on " + item.Id + " is ignored");
    return;
  }
  if (Contains(owner->data.UnlockedBalls, item.Id)) {
    owner->data.SelectedBall = item.Id;
    owner->SaveData();
    _itemSelected.OnNext(item.Id);
    return;
  }
  if (!confirmationPanel) {
    Log::Error("the skin shop has no confirmation panel to offer " + item.Id);
    return;
  }
  if (auto* view = confirmationPanel->GetComponent<ConfirmationView>()) view->SetPanel(item);
  confirmationPanel->SetActive(true);
}

void BallSelectionManager::UnlockItem(const BallScriptableObject& item) {
  DataCtrl* owner = DataCtrl::instance;
  if (!owner) {
    Log::Error("DataCtrl null in the skin shop; " + item.Id + " is not unlocked");
    return;
  }
  Data& data = owner->data;
  if (item.IsPurchasable()) data.AvailableStars -= item.Price;
  // A second unlock of one skin cannot come from the shop; should one come, the list stays clean.
  if (!Contains(data.UnlockedBalls, item.Id)) data.UnlockedBalls.push_back(item.Id);
  data.SelectedBall = item.Id;
  owner->SaveData();
  if (confirmationPanel) confirmationPanel->SetActive(false);
  _itemUnlocked.OnNext(item.Id);
  _itemSelected.OnNext(item.Id);
  AnalyticsEvents::ItemUnlocked(_analytics, item.Id);
}

}  // namespace bw
