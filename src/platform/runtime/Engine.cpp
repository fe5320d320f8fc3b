/*
 * Runs each frame as a fixed sequence of passes over the lasting scene and the started active
 * scene. Input comes first, then fixed steps, updates, routines and tweens, late updates,
 * destruction, end-of-frame actions and the draw list. The scenes are chosen once per frame and
 * held as plain pointers, so scene switches wait in the end-of-frame queue until no pass needs
 * those pointers. Services join in twice, after the tweens and when the draw list is built.
 */
#include "platform/runtime/Engine.h"

#include <algorithm>

namespace bw {

// The stream clock and tween manager become current, and the scene is attached, before
// `StartScene`, so whatever starts there can already reach them. The previous ones are kept for
// the destructor to put back.
Engine::Engine() : _lasting(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  _previousStreams = rx::FrameScheduler::Current();
  _previousTweens = TweenManager::Current();
  rx::FrameScheduler::SetCurrent(&_streams);
  TweenManager::SetCurrent(&_tweens);
  Attach(*_lasting);
  _lasting->StartScene();
  _endOfFrame.reserve(8);
  _runningEndOfFrame.reserve(8);
}

Engine::~Engine() {
  // Scenes go before the scheduler so that their routines are stopped while it still exists.
  if (_active) _active->Unload();
  _active.reset();
  _lasting->Unload();
  _lasting.reset();
  // Put back only if this engine's own is still current, so a later engine's choice is not
  // overwritten.
  if (rx::FrameScheduler::Current() == &_streams) rx::FrameScheduler::SetCurrent(_previousStreams);
  if (TweenManager::Current() == &_tweens) TweenManager::SetCurrent(_previousTweens);
}

void Engine::Attach(Scene& scene) { scene.SetEngine(this, &_routines); }

// `scene` must not be null. `Frame` passes over the new scene until it is started.
Scene& Engine::SetActiveScene(std::unique_ptr<Scene> scene) {
  if (_active) _active->Unload();
  _active = std::move(scene);
  Attach(*_active);
  return *_active;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->Parent()) root = root->Parent();
  Scene* from = root->GetScene();
  // An object outside any scene, or already in the lasting one, stays where it is.
  if (!from || from == _lasting.get()) return;
  from->TransferRoot(*root, *_lasting);
}

void Engine::AtEndOfFrame(std::function<void()> action) { _endOfFrame.push_back(std::move(action)); }

// The counter is shared by all engines, so a kind has the same number in each of them.
std::size_t Engine::NextRosterKind() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

ComponentRoster& Engine::RosterAt(std::size_t kind) {
  // Kinds may arrive out of order: asking for 3 first makes four slots and leaves 0 to 2 null.
  // Rosters are held by pointer, so references to them survive the resize.
  if (kind >= _rosters.size()) _rosters.resize(kind + 1);
  if (!_rosters[kind]) _rosters[kind] = std::make_unique<ComponentRoster>();
  return *_rosters[kind];
}

void Engine::AddService(FrameService& service) {
  if (std::find(_services.begin(), _services.end(), &service) == _services.end())
    _services.push_back(&service);
}

void Engine::RemoveService(FrameService& service) {
  _services.erase(std::remove(_services.begin(), _services.end(), &service), _services.end());
}

bool Engine::Frame(float realSeconds, IFrameDevice* device) {
  // Stops before the clock advances or any component runs.
  if (device && !device->ReadInput()) return false;
  const FrameScenes scenes = ScenesOfFrame();
  StartNewComponents(scenes);
  RunFixedSteps(scenes, _time.BeginFrame(realSeconds));
  // Components that appeared during the fixed steps get their start before their first update.
  StartNewComponents(scenes);
  RunUpdate(scenes);
  RunRoutinesAndTweens();
  RunLateUpdate(scenes);
  FinishFrame(scenes);
  BuildDrawList();
  if (device) device->Draw();
  return true;
}

Engine::FrameScenes Engine::ScenesOfFrame() const {
  // A scene started in mid-frame joins at the next frame, since the choice is not made again.
  return FrameScenes{{_lasting.get(), _active && _active->Started() ? _active.get() : nullptr}};
}

void Engine::StartNewComponents(const FrameScenes& scenes) {
  scenes.Each([](Scene& s) { s.RunStarts(); });
}

void Engine::RunFixedSteps(const FrameScenes& scenes, int steps) {
  // Both scenes finish their fixed update before either one's systems step. With 0 steps nothing
  // runs here; with 2, the pair of passes runs twice.
  for (int i = 0; i < steps; ++i) {
    scenes.Each([](Scene& s) { s.RunFixedUpdate(); });
    scenes.Each([](Scene& s) { s.RunSystemsFixedStep(Time::kFixedDeltaTime); });
  }
}

void Engine::RunUpdate(const FrameScenes& scenes) {
  scenes.Each([](Scene& s) { s.RunUpdate(); });
}

// Routines, then delayed and throttled streams, tweens, streams handed to the main pass, and
// the services' answers: all of them see the frame's update done.
void Engine::RunRoutinesAndTweens() {
  _routines.Tick(_time.DeltaTime(), _time.UnscaledDeltaTime());
  _streams.AdvanceGameTime(_time.DeltaTime());
  _tweens.Update(_time.DeltaTime(), _time.UnscaledDeltaTime());
  _streams.DrainMainThread();
  // By index, since a service may add another during the call and make the vector reallocate.
  for (std::size_t i = 0; i < _services.size(); ++i) _services[i]->AfterUpdate(_time);
}

void Engine::RunLateUpdate(const FrameScenes& scenes) {
  scenes.Each([](Scene& s) { s.RunLateUpdate(); });
  scenes.Each([](Scene& s) { s.RunSystemsLateFrame(); });
}

// Deferred destruction, then the actions kept for the frame's end (scene switches among them),
// until none is left.
void Engine::FinishFrame(const FrameScenes& scenes) {
  scenes.Each([](Scene& s) { s.FlushDestroyed(); });
  while (!_endOfFrame.empty()) {
    // The swap lets an action queue more without disturbing the loop: if A queues B, the first
    // round runs A and the second runs B, in the same frame. An action that always queues itself
    // again would never let the frame end.
    _runningEndOfFrame.swap(_endOfFrame);
    for (auto& action : _runningEndOfFrame) action();
    _runningEndOfFrame.clear();
  }
}

void Engine::BuildDrawList() {
  // One pass per part: an interface service added before a board service still builds after it.
  // Services of the same part keep the order they were added in.
  for (EDrawPart part : {EDrawPart::None, EDrawPart::Board, EDrawPart::Interface}) {
    for (std::size_t i = 0; i < _services.size(); ++i)
      if (_services[i]->DrawPart() == part) _services[i]->BuildDrawList(_time);
  }
}

rx::FrameScheduler* StreamsOf(const Component& component) {
  Engine* engine = component.GetEngine();
  return engine ? &engine->Streams() : nullptr;
}

TweenManager* TweensOf(const Component& component) {
  Engine* engine = component.GetEngine();
  return engine ? &engine->Tweens() : nullptr;
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Frame(Time::kFixedDeltaTime);
}

}  // namespace bw
