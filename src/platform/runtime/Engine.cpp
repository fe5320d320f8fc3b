#include "platform/runtime/Engine.h"

#include <algorithm>

namespace bw {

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
  if (rx::FrameScheduler::Current() == &_streams) rx::FrameScheduler::SetCurrent(_previousStreams);
  if (TweenManager::Current() == &_tweens) TweenManager::SetCurrent(_previousTweens);
}

void Engine::Attach(Scene& scene) { scene.SetEngine(this, &_routines); }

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
  if (!from || from == _lasting.get()) return;
  from->TransferRoot(*root, *_lasting);
}

void Engine::AtEndOfFrame(std::function<void()> action) { _endOfFrame.push_back(std::move(action)); }

std::size_t Engine::NextRosterKind() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

ComponentRoster& Engine::RosterAt(std::size_t kind) {
  if (kind >= _rosters.size()) _rosters.resize(kind + 1);
  if (!_rosters[kind]) _rosters[kind] = std::make_unique<ComponentRoster>();
  return *_rosters[kind];
}

void Engine::AddService(FrameService& service) {
  if (std::find(_services.begin(), _services.end(), &service) == _services.end()) _services.push_back(&service);
}

void Engine::RemoveService(FrameService& service) {
  _services.erase(std::remove(_services.begin(), _services.end(), &service), _services.end());
}

void Engine::Frame(float realSeconds) {
  Scene* scenes[2] = {_lasting.get(), _active && _active->Started() ? _active.get() : nullptr};

  for (Scene* s : scenes)
    if (s) s->RunStarts();
  int steps = _time.BeginFrame(realSeconds);
  for (int i = 0; i < steps; ++i) {
    for (Scene* s : scenes)
      if (s) s->RunFixedUpdate();
    for (Scene* s : scenes)
      if (s) s->RunSystemsFixedStep(Time::kFixedDeltaTime);
  }

  for (Scene* s : scenes)
    if (s) s->RunStarts();
  for (Scene* s : scenes)
    if (s) s->RunUpdate();
  _routines.Tick(_time.DeltaTime(), _time.UnscaledDeltaTime());
  _streams.AdvanceGameTime(_time.DeltaTime());
  _tweens.Update(_time.DeltaTime(), _time.UnscaledDeltaTime());
  _streams.DrainMainThread();
  for (std::size_t i = 0; i < _services.size(); ++i) _services[i]->AfterUpdate(_time);
  for (Scene* s : scenes)
    if (s) s->RunLateUpdate();
  for (Scene* s : scenes)
    if (s) s->RunSystemsLateFrame();

  for (Scene* s : scenes)
    if (s) s->FlushDestroyed();
  while (!_endOfFrame.empty()) {
    _runningEndOfFrame.swap(_endOfFrame);
    for (auto& action : _runningEndOfFrame) action();
    _runningEndOfFrame.clear();
  }
  for (std::size_t i = 0; i < _services.size(); ++i) _services[i]->EndOfFrame(_time);
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Frame(Time::kFixedDeltaTime);
}

}  // namespace bw
