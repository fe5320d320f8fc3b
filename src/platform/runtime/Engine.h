#pragma once

#include <functional>
#include <memory>
#include <atomic>
#include <vector>

#include "platform/rx/FrameScheduler.h"
#include "platform/scene/ComponentRoster.h"
#include "platform/scene/Scene.h"
#include "platform/time/RoutineScheduler.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"

namespace bw {

struct PlatformServices;

/// A facility that runs once per frame beside the scenes (tweens, stream timers, drawing).
class FrameService {
 public:
  virtual ~FrameService() = default;
  /// After the update pass and the routines, before `LateUpdate`.
  virtual void AfterUpdate(const Time& /*time*/) {}
  /// After destruction and any scene switch: the frame's state is final.
  virtual void EndOfFrame(const Time& /*time*/) {}
};

/// Runs the frame: fixed physics steps, updates, routines, frame services, deferred
/// destruction and scene switches, for the active scene and the lasting scene of objects that
/// survive scene loads.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& GetTime() { return _time; }
  const Time& GetTime() const { return _time; }
  RoutineScheduler& Routines() { return _routines; }
  /// The clock of delayed, throttled and handed-off streams; current while this engine lives.
  rx::FrameScheduler& Streams() { return _streams; }
  /// Every tween of the game; current while this engine lives.
  TweenManager& Tweens() { return _tweens; }

  /// Objects that survive scene loads live here; it is always started.
  Scene& LastingScene() { return *_lasting; }
  Scene* ActiveScene() const { return _active.get(); }
  /// Replaces the active scene at once: the old one is unloaded first. The new scene is handed
  /// over built but not started; `StartScene` is the caller's (the scene manager's) to call.
  Scene& SetActiveScene(std::unique_ptr<Scene> scene);
  /// Prepares a scene built outside the engine so that its components can use it.
  void Attach(Scene& scene);
  /// Marks an object to survive scene loads: its root moves to the lasting scene.
  void DontDestroyOnLoad(GameObject& object);

  /// Runs `action` at the end of the current frame, after deferred destruction (scene switches
  /// go through here so that no component is half-way through a callback).
  void AtEndOfFrame(std::function<void()> action);

  /// The devices and outside services of this run (sound, haptics, ads, ...), owned by the
  /// app, which must keep them alive while scenes run; none in a bare test engine.
  PlatformServices* Services() const { return _platformServices; }
  void SetServices(PlatformServices* services) { _platformServices = services; }

  /// The enabled components of kind `T` in this engine's scenes, whichever scene they stand in
  /// (see `Component::RosterOf`). Made on first use.
  template <typename T>
  ComponentRoster& Roster() {
    // One number per kind, handed out on first use: a lookup costs an index, not a type compare.
    static const std::size_t kind = NextRosterKind();
    return RosterAt(kind);
  }

  void AddService(FrameService& service);
  void RemoveService(FrameService& service);

  /// Runs one frame that took `realSeconds` of wall time.
  void Frame(float realSeconds);
  /// Runs frames of exactly one physics step each: the headless and test clock.
  void RunFrames(int count);

 private:
  Time _time;
  RoutineScheduler _routines;
  rx::FrameScheduler _streams;
  TweenManager _tweens;
  static std::size_t NextRosterKind();
  ComponentRoster& RosterAt(std::size_t kind);

  // Before the scenes: components leave their rosters as the scenes unload.
  std::vector<std::unique_ptr<ComponentRoster>> _rosters;
  rx::FrameScheduler* _previousStreams = nullptr;
  TweenManager* _previousTweens = nullptr;
  std::unique_ptr<Scene> _lasting;
  std::unique_ptr<Scene> _active;
  std::vector<FrameService*> _services;
  PlatformServices* _platformServices = nullptr;
  std::vector<std::function<void()>> _endOfFrame;
  std::vector<std::function<void()>> _runningEndOfFrame;
};

}  // namespace bw
