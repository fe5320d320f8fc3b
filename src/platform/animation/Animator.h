#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/ClipBinding.h"
#include "platform/scene/Component.h"

namespace bw {

class AnimatorControllerLibrary;

enum class EAnimatorUpdateMode {
  /// Game time: stands still at time scale 0.
  Normal,
  /// Real frame time: menus that play while the game is paused.
  UnscaledTime,
};

/// Plays a controller (`assets/animations/<controller>.json`) on its object: parameters set by
/// the game move it between states, each state plays its clip on the object and the objects
/// below it, and clips call the game back through events.
///
/// Each `Update` takes at most a few transitions, then moves the state's clip on by the
/// frame's time and writes what it keys. A trigger stays set until a transition that tests
/// it fires (which clears it) or until it is reset. Disabling the component freezes the
/// animation where it stands; enabling it again resumes.
///
/// The controller is read and bound to the object on first use (a setter, a query or the
/// first update): every object its clips name must exist by then, and they are found only
/// then, so renaming or moving them later does not re-target the clips. A faulty file or a
/// missing object is logged once with the file and the field, and the animator then does
/// nothing. Event handlers may set parameters; they may also call `Play` or disable the
/// animator, after which the rest of that frame's clip is skipped.
class Animator : public Component {
 public:
  /// The controller's resource name ("LaunchPlatform"); set in scene files.
  std::string controller;
  EAnimatorUpdateMode updateMode = EAnimatorUpdateMode::Normal;

  /// The stable identifier of a parameter name; resolve names once and keep the number.
  static constexpr int StringToHash(std::string_view name) { return AnimatorNameHash(name); }

  /// Parameters by name or by identifier. A name or type the controller does not have is
  /// warned about once and ignored; getters then give false or 0.
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int id) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int id) const;

  /// Empty while there is no working controller.
  std::string_view CurrentStateName() const;
  bool IsInState(std::string_view name) const;
  /// Clip time over clip length since the state was entered, counting loops (1.5 is half-way
  /// through the second loop); a still pose counts as finished (1).
  float CurrentNormalizedTime() const;
  /// True while values fade into the current state.
  bool IsInTransition() const;
  /// Jumps to a state at once, from its start, with no fade and no transition.
  void Play(std::string_view stateName);

  /// Calls `handler` when a clip reaches an event of that name; replaces an earlier one.
  /// Events without a handler go to the object's `IAnimationEventReceiver` components.
  void OnEvent(std::string name, std::function<void()> handler);

  /// Reads controllers from `library` instead of the shared one; call before first use.
  void UseLibrary(AnimatorControllerLibrary& library) { _library = &library; }
  /// Plays a controller built in code; `controller` then names nothing until it is set again.
  void SetController(std::shared_ptr<const AnimatorController> built);
  /// Reads and parses the controller's file now, into the library, so that the first use (a
  /// panel's first appearance, say) costs no reading in its frame. Binding to the objects still
  /// waits for first use. A faulty file is reported now instead of then, once as always.
  void Preload() const;
  /// True when a controller is loaded and bound to the object.
  bool Ready() const;
  /// Why the animator does nothing, or empty.
  const std::string& Error() const;

 protected:
  void Update() override;

 private:
  struct EventHandler {
    std::string name;
    std::function<void()> handler;
  };

  /// Loads and binds the controller when `controller` names a new one.
  void EnsureLoaded() const;
  void Load();
  void Bind(std::shared_ptr<const AnimatorController> built);
  void Fail(std::string message);
  void Step(float dt);
  const AnimatorTransition* FindTransition() const;
  bool Passes(const AnimatorTransition& t) const;
  void Enter(int state, float fade);
  /// Moves the clip on; false when an event handler changed the state or disabled the animator.
  bool Advance(float seconds);
  bool FireEvent(const AnimationEvent& event);
  /// Where in the clip a state time falls.
  float SampleTime(float time) const;
  float FadeWeight() const;
  /// The parameter's index when it exists and has the type, else -1 (with a warning once).
  /// `name` is empty when the game asked by identifier.
  int Parameter(int id, std::string_view name, EAnimatorParameterType type, const char* use) const;
  void Write(int id, std::string_view name, EAnimatorParameterType type, float value, const char* use);
  float Read(int id, std::string_view name, EAnimatorParameterType type, const char* use) const;
  void WarnOnce(int key, const std::string& message) const;

  AnimatorControllerLibrary* _library = nullptr;
  std::string _loadedName;
  bool _loadAttempted = false;
  std::string _error;
  std::shared_ptr<const AnimatorController> _controller;
  std::vector<ClipBinding> _bindings;
  std::vector<float> _values;
  int _state = -1;
  /// Clip seconds since the state was entered, unwrapped for loops.
  float _time = 0.0f;
  /// Events up to this clip time have fired; below zero before the first advance.
  float _eventsDoneUntil = -1.0f;
  float _fadeDuration = 0.0f;
  float _fadeElapsed = 0.0f;
  /// Changes whenever the state changes, so that event handlers that change it are noticed.
  unsigned _generation = 0;
  std::vector<EventHandler> _handlers;
  mutable std::vector<int> _warned;
};

}  // namespace bw
