#pragma once

#include <memory>
#include <string>

#include "platform/scene/Scene.h"
#include "platform/time/AsyncOperation.h"

namespace bw {

class SceneManager;

/// A scene being loaded in the background by `SceneManager::LoadSceneAsync`. The load builds
/// the scene at the end of the frame it was asked in; while activation is not allowed it then
/// waits at progress 0.9, and the scene replaces the current one at the end of the frame in
/// which activation is allowed. Routines can wait for it (`co_await WaitFor(*operation)`).
class SceneLoadOperation : public AsyncOperation {
 public:
  enum class State {
    Loading,    ///< asked for; built at the end of the frame
    Held,       ///< built, waiting for activation to be allowed
    Activated,  ///< the scene is the active scene
    Failed,     ///< the scene did not load; the current scene stays (the log says why)
    Cancelled,  ///< a later load request took its place
  };

  SceneLoadOperation(std::string sceneName, int buildIndex)
      : _sceneName(std::move(sceneName)), _buildIndex(buildIndex) {}
  ~SceneLoadOperation() override;

  bool IsDone() const override { return _state != State::Loading && _state != State::Held; }
  /// 0 while loading, 0.9 while held, 1 once done.
  float Progress() const override;

  bool AllowSceneActivation() const { return _allowActivation; }
  /// Holding back activation lets the current scene go on (an animated splash, say) while the
  /// next one is ready; allowing it switches at the end of the current frame.
  void SetAllowSceneActivation(bool allow);

  State GetState() const { return _state; }
  const std::string& SceneName() const { return _sceneName; }
  int BuildIndex() const { return _buildIndex; }

 private:
  friend class SceneManager;

  std::string _sceneName;
  int _buildIndex;
  State _state = State::Loading;
  bool _allowActivation = true;
  std::unique_ptr<Scene> _built;
  SceneManager* _manager = nullptr;
};

}  // namespace bw
