#include "app/AppLifecycle.h"

#include "app/App.h"
#include "level-play/GameManager.h"
#include "level-play/Signals.h"
#include "persistence/DataCtrl.h"
#include "persistence/SettingsManager.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "replay/ReplayRecorder.h"
#include "screens/LevelCompletedPanel.h"
#include "screens/LevelSelectionManager.h"
#include "skins/BallSelectionManager.h"
#include "tutorial/SceneSearch.h"

namespace bw {
namespace {

// The level's controller while the level can still be played: not finished, not over.
GameManager* LevelInPlay(Scene* scene) {
  GameManager* game = FindInScene<GameManager>(scene);
  if (!game || !game->IsActiveAndEnabled()) return nullptr;
  if (game->levelCompletedPanel && game->levelCompletedPanel->GetGameObject().ActiveInHierarchy())
    return nullptr;
  return game;
}

void TogglePause(Scene& scene) {
  di::Context* context = scene.GetSystem<di::Context>();
  if (di::SignalBus* bus = context ? context->TryResolve<di::SignalBus>() : nullptr) bus->Fire(PauseGame{});
}

}  // namespace

void AppLifecycle::OnDeviceEvent(const DeviceEvent& event) {
  switch (event.type) {
    case EDeviceEvent::Background:
    case EDeviceEvent::FocusLost:
      GoAway();
      break;
    case EDeviceEvent::Quit:
      SaveAll();
      break;
    case EDeviceEvent::Key:
      if (event.key == EDeviceKey::Back) Back();
      if (event.key == EDeviceKey::Restart) Restart();
      if (event.key == EDeviceKey::Fullscreen) {
        if (IWindowBackend* window = _app.Window()) {
          window->SetFullscreen(!window->Fullscreen());
          Log::Info(window->Fullscreen() ? "fullscreen" : "windowed");
        }
      }
      break;
    default:
      break;
  }
}

void AppLifecycle::GoAway() {
  // A replay being watched is not the player's level: it goes on.
  if (!_app.Replaying()) {
    Scene* scene = _app.GetEngine().ActiveScene();
    GameManager* game = LevelInPlay(scene);
    // The level hears the pause at its next update: asked once, it is not asked again meanwhile.
    const long frame = _app.GetEngine().GetTime().FrameCount();
    if (game && !game->Paused() && !(game == _pauseAskedOf && frame == _pauseAskedAt)) {
      _pauseAskedOf = game;
      _pauseAskedAt = frame;
      TogglePause(*scene);
      Log::Info("the game went away: level " + scene->Name() + " paused");
    }
  }
  SaveAll();
}

void AppLifecycle::Back() {
  Scene* scene = _app.GetEngine().ActiveScene();
  // The shop lies over everything, the settings over the home screen.
  BallSelectionManager* shop = FindInScene<BallSelectionManager>(&_app.GetEngine().LastingScene());
  if (shop && shop->IsVisible) {
    shop->Hide();
    Log::Info("back: the shop closes");
    return;
  }
  SettingsManager* settings = FindInScene<SettingsManager>(scene);
  if (settings && settings->GetGameObject().ActiveInHierarchy()) {
    settings->Show(false);
    Log::Info("back: the settings close");
    return;
  }
  if (GameManager* game = LevelInPlay(scene)) {
    TogglePause(*scene);
    // The level hears it at its next update.
    Log::Info(game->Paused() ? "back: level resumes" : "back: level pauses");
    return;
  }
  if (LevelSelectionManager* selection = FindInScene<LevelSelectionManager>(scene)) {
    selection->GoBack();
    Log::Info("back: level selection goes back");
  }
}

void AppLifecycle::Restart() {
  Scene* scene = _app.GetEngine().ActiveScene();
  if (_app.Replaying() || !FindInScene<GameManager>(scene)) return;
  // Time stands still under the pause panel; the level starts again at full speed.
  _app.GetEngine().GetTime().SetTimeScale(1.0f);
  Log::Info("restart: level " + scene->Name() + " again");
  _app.Scenes().LoadScene(scene->Name());
}

void AppLifecycle::SaveAll() {
  if (DataCtrl::instance) DataCtrl::instance->SaveData();
  if (ReplayRecorder* recorder = FindInScene<ReplayRecorder>(_app.GetEngine().ActiveScene()))
    recorder->WriteUnsaved();
  PreferenceStore& prefs = _app.Devices().Prefs();
  if (IWindowBackend* window = _app.Window()) {
    WindowPlacement place = window->Placement();
    if (place.width > 0 && place.height > 0) {
      prefs.SetInt(kWindowXKey, place.x);
      prefs.SetInt(kWindowYKey, place.y);
      prefs.SetInt(kWindowWidthKey, place.width);
      prefs.SetInt(kWindowHeightKey, place.height);
    }
  }
  prefs.Save();
}

}  // namespace bw
