#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "platform/rx/FrameScheduler.h"
#include "platform/scene/ComponentRoster.h"
#include "platform/scene/Scene.h"
#include "platform/time/RoutineScheduler.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"

namespace bw {

struct PlatformServices;

/// Which part of the frame's draw list a frame service builds. The parts are built in this
/// order, whatever order the services were added in.
enum class EDrawPart {
  /// Builds nothing.
  None,
  /// What the cameras see of the board.
  Board,
  /// The interface's canvases, drawn over the board.
  Interface,
};

/// A facility that runs once per frame beside the scenes (outside answers, the draw list).
class FrameService {
 public:
  virtual ~FrameService() = default;
  /// After the update pass, the routines and the tweens, before `LateUpdate`.
  virtual void AfterUpdate(const Time& /*time*/) {}
  /// The part of the draw list `BuildDrawList` builds.
  virtual EDrawPart DrawPart() const { return EDrawPart::None; }
  /// After destruction and any scene switch, when the frame's state is final: builds this
  /// service's part of the draw list.
  virtual void BuildDrawList(const Time& /*time*/) {}
};

/// The device side of a frame, which the app supplies: what comes in before the frame's steps
/// and what goes out once its draw list is built.
class IFrameDevice {
 public:
  virtual ~IFrameDevice() = default;
  /// Reads the frame's input: the device's events, scripted and replayed actions, pointers.
  /// False when the frame must not run (the window was closed).
  virtual bool ReadInput() = 0;
  /// Puts the frame's draw list on the screen; nothing in a run without a window.
  virtual void Draw() = 0;
};

/// Runs the frame, for the active scene and the lasting scene of objects that survive scene
/// loads: the device's input, fixed physics steps, the update pass, routines and tweens, late
/// update, deferred destruction and scene switches, the draw list, and drawing (see `Frame`).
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

  /// Runs one frame that took `realSeconds` of wall time, with `device`'s input and drawing
  /// when there is one. False when the device's input stopped the frame before it ran.
  bool Frame(float realSeconds, IFrameDevice* device = nullptr);
  /// Runs frames of exactly one physics step each, without a device: the headless and test clock.
  void RunFrames(int count);

 private:
  /// The scenes a frame runs: the lasting one and the active one once it has started.
  struct FrameScenes {
    Scene* scenes[2];
    template <typename F>
    void Each(F&& f) const {
      for (Scene* s : scenes)
        if (s) f(*s);
    }
  };
  FrameScenes ScenesOfFrame() const;
  void StartNewComponents(const FrameScenes& scenes);
  void RunFixedSteps(const FrameScenes& scenes, int steps);
  void RunUpdate(const FrameScenes& scenes);
  void RunRoutinesAndTweens();
  void RunLateUpdate(const FrameScenes& scenes);
  void FinishFrame(const FrameScenes& scenes);
  void BuildDrawList();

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

/// The stream clock and the tweens of the engine running `component`'s scene; null outside an
/// engine. Components hand them to timed operators and tweens instead of reaching for a
/// current one.
rx::FrameScheduler* StreamsOf(const Component& component);
TweenManager* TweensOf(const Component& component);

}  // namespace bw
