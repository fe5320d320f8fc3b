/*
 * Queues scene loads and carries them out in one end-of-frame pass. Request puts a single
 * operation in _pending, cancelling the one before it, and ScheduleProcessing has the engine call
 * Process later. Process builds the scene, leaves it held while activation is not allowed, and
 * otherwise passes it to Activate, which swaps it in, starts it and tells the listeners. A failed
 * build goes to FallBack, which acts only when no scene is active.
 */
#include "platform/scenes/SceneManager.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/scenes/SceneLoader.h"

namespace bw {

SceneManager::SceneManager(Engine& engine, SceneLoader& loader, BuildOrder buildOrder)
    : _engine(engine), _loader(loader), _order(std::move(buildOrder)) {}

SceneManager::~SceneManager() {
  if (_pending) {
    // Callers share the operation and may keep it longer than the manager lives. Clearing the
    // pointer stops SetAllowSceneActivation from calling a destroyed manager, and Cancelled makes
    // IsDone true for whoever still polls it.
    _pending->_manager = nullptr;
    _pending->_built.reset();
    _pending->_state = SceneLoadOperation::State::Cancelled;
  }
}

std::string SceneManager::ScenePathByBuildIndex(int buildIndex) const {
  return _order.Contains(buildIndex) ? SceneLoader::ScenePath(_order.Name(buildIndex)) : std::string();
}

std::string SceneManager::ActiveSceneName() const {
  Scene* scene = _engine.ActiveScene();
  return scene ? scene->Name() : std::string();
}

int SceneManager::ActiveSceneBuildIndex() const {
  Scene* scene = _engine.ActiveScene();
  return scene ? scene->BuildIndex() : -1;
}

void SceneManager::LoadScene(std::string_view name) {
  int index = _order.IndexOf(name);
  if (index < 0) {
    Log::Error("Cannot load scene \"" + std::string(name) + "\": it is not in the build order");
    return;
  }
  Request(index);
}

void SceneManager::LoadScene(int buildIndex) { Request(buildIndex); }

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  int index = _order.IndexOf(name);
  if (index < 0) {
    Log::Error("Cannot load scene \"" + std::string(name) + "\": it is not in the build order");
    // This operation never becomes _pending, so an unknown name leaves a load already under way
    // untouched.
    auto failed = std::make_shared<SceneLoadOperation>(std::string(name), -1);
    failed->_state = SceneLoadOperation::State::Failed;
    return failed;
  }
  return Request(index);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return Request(buildIndex);
}

std::shared_ptr<SceneLoadOperation> SceneManager::Request(int buildIndex) {
  if (!_order.Contains(buildIndex)) {
    Log::Error("Cannot load scene at build index " + std::to_string(buildIndex) + ": the build order has " +
               std::to_string(_order.Count()) + " scenes");
    auto failed = std::make_shared<SceneLoadOperation>(std::string(), buildIndex);
    failed->_state = SceneLoadOperation::State::Failed;
    return failed;
  }
  // Runs only after the index check, so a bad index does not cancel the earlier load. A held scene
  // that was already built is destroyed here.
  if (_pending) {
    _pending->_manager = nullptr;
    _pending->_built.reset();
    _pending->_state = SceneLoadOperation::State::Cancelled;
  }
  _pending = std::make_shared<SceneLoadOperation>(_order.Name(buildIndex), buildIndex);
  _pending->_manager = this;
  // A plain load is an asynchronous one that nobody holds back.
  ScheduleProcessing();
  return _pending;
}

void SceneManager::ScheduleProcessing() {
  // At most one callback is outstanding. Two requests in one frame share it, and it sees only the
  // second.
  if (_scheduled) return;
  _scheduled = true;
  _engine.AtEndOfFrame([this, alive = _lifetime.Watch()] {
    // The callback may run after the manager is gone, so this check must come before any member is
    // touched.
    if (!alive.Alive()) return;
    // Cleared before Process, so that a listener requesting a load during activation can schedule
    // a new pass.
    _scheduled = false;
    Process();
  });
}

void SceneManager::Process() {
  // This copy keeps the operation alive after _pending is reset below.
  std::shared_ptr<SceneLoadOperation> op = _pending;
  if (!op) return;
  if (op->_state == SceneLoadOperation::State::Loading) {
    op->_built = Build(op->_buildIndex);
    if (!op->_built) {
      op->_state = SceneLoadOperation::State::Failed;
      op->_manager = nullptr;
      // Reset before FallBack, whose activation runs listeners: a load they request becomes the
      // new _pending and must not be wiped afterwards.
      _pending.reset();
      FallBack(op->_buildIndex);
      return;
    }
    op->_state = SceneLoadOperation::State::Held;
  }
  // A load nobody holds falls through from Loading to here and activates in the same pass. The
  // flag is read again because activation may have been disallowed since the pass was scheduled.
  if (op->_state != SceneLoadOperation::State::Held || !op->_allowActivation) return;
  std::unique_ptr<Scene> scene = std::move(op->_built);
  op->_state = SceneLoadOperation::State::Activated;
  op->_manager = nullptr;
  // Emptied before Activate for the same reason; otherwise a listener's request would also mark
  // this finished load as Cancelled.
  _pending.reset();
  Activate(std::move(scene));
}

std::unique_ptr<Scene> SceneManager::Build(int buildIndex) {
  const std::string& name = _order.Name(buildIndex);
  try {
    return _loader.LoadScene(name, buildIndex);
  } catch (const std::exception& e) {
    Log::Error(std::string("Scene ") + name + " did not load: " + e.what());
    return nullptr;
  }
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
  Scene& active = _engine.SetActiveScene(std::move(scene));
  if (_prepared) _prepared(active);
  active.StartScene();
  // A listener may add or remove listeners; those take effect from the next load.
  std::vector<Listener> listeners = _listeners;
  for (const Listener& listener : listeners) {
    bool stillThere = false;
    // Checks the live list before each call: if listener 1 removes listener 2, the copy still
    // holds 2 but it is skipped.
    for (const Listener& current : _listeners) stillThere = stillThere || current.id == listener.id;
    if (stillThere) listener.callback(active);
  }
}

void SceneManager::FallBack(int failed) {
  if (_engine.ActiveScene()) return;
  for (int i = 0; i < _order.Count(); ++i) {
    // The failed index was just tried: with three scenes and 0 failing, 1 and then 2 are tried.
    if (i == failed) continue;
    std::unique_ptr<Scene> scene = Build(i);
    if (!scene) continue;
    Log::Warning("Opening scene " + _order.Name(i) + " instead");
    Activate(std::move(scene));
    return;
  }
  Log::Error("No scene of the build order loads; the game has no scene to show");
}

SceneManager::ListenerId SceneManager::AddSceneLoadedListener(SceneCallback listener) {
  // Ids start at 1 and are not reused, so removing with an old id finds nothing and does nothing.
  ListenerId id = _nextListener++;
  _listeners.push_back({id, std::move(listener)});
  return id;
}

void SceneManager::RemoveSceneLoadedListener(ListenerId id) {
  for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
    if (it->id == id) {
      _listeners.erase(it);
      return;
    }
  }
}

}  // namespace bw
