/*
 * Plays a controller's states on the animator's object, one current state at a time. Update hands
 * the frame's time to Step, which takes the transitions that are due, moves clip time on and fires
 * events in Advance, and applies the pose through the state's ClipBinding. The controller is
 * loaded by Update or by an earlier query, parameter write or Play, and again when its name
 * changes. Parameter values sit in _values as floats, indexed like the controller's parameters,
 * and _bindings is indexed like its states. _generation moves on at a load, bind or state entry,
 * which tells Advance that an event handler changed the state.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimatorControllerLibrary.h"
#include "platform/animation/IAnimationEventReceiver.h"
#include "platform/core/Log.h"
#include "platform/core/Quoted.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/ObjectBlueprint.h"

namespace bw {
namespace {

// Transitions taken in one frame at most: two states that leave each other at once by exit
// time would otherwise hold the frame forever.
constexpr int kMaxTransitionsPerFrame = 8;
// Loops of one clip whose events fire in one frame at most, for clips far shorter than a frame.
constexpr int kMaxLoopsPerFrame = 4;
// Frame times summed in floats land a hair short of round clip times; a one-second clip at
// 60 frames a second should still be over after its 60th frame, not its 61st.
constexpr float kTimeSlack = 1e-5f;

const char* TypeName(EAnimatorParameterType type) {
  switch (type) {
    case EAnimatorParameterType::Trigger:
      return "trigger";
    case EAnimatorParameterType::Bool:
      return "bool";
    case EAnimatorParameterType::Float:
      return "float";
    case EAnimatorParameterType::Int:
      return "int";
  }
  return "?";
}

}  // namespace

using EType = EAnimatorParameterType;

// The overloads by name pass the name along with its hash, so that Parameter can catch a hash that
// belongs to another name and can quote the name in warnings. The overloads by id pass an empty
// name and skip that comparison. A trigger is stored as 1 and stays set until a transition that
// uses it is taken or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
  Write(StringToHash(name), name, EType::Trigger, 1, "set");
}
void Animator::SetTrigger(int id) { Write(id, {}, EType::Trigger, 1, "set"); }
void Animator::ResetTrigger(std::string_view name) {
  Write(StringToHash(name), name, EType::Trigger, 0, "reset");
}
void Animator::ResetTrigger(int id) { Write(id, {}, EType::Trigger, 0, "reset"); }
void Animator::SetBool(std::string_view name, bool v) {
  Write(StringToHash(name), name, EType::Bool, v, "set");
}
void Animator::SetBool(int id, bool v) { Write(id, {}, EType::Bool, v, "set"); }
bool Animator::GetBool(std::string_view name) const {
  return Read(StringToHash(name), name, EType::Bool, "read") != 0.0f;
}
bool Animator::GetBool(int id) const { return Read(id, {}, EType::Bool, "read") != 0.0f; }
void Animator::SetFloat(std::string_view name, float v) {
  Write(StringToHash(name), name, EType::Float, v, "set");
}
void Animator::SetFloat(int id, float v) { Write(id, {}, EType::Float, v, "set"); }
float Animator::GetFloat(std::string_view name) const {
  return Read(StringToHash(name), name, EType::Float, "read");
}
float Animator::GetFloat(int id) const { return Read(id, {}, EType::Float, "read"); }
// Integers are kept as floats, which hold whole numbers exactly up to 16,777,216; beyond that a
// value may be rounded.
void Animator::SetInteger(std::string_view name, int v) {
  Write(StringToHash(name), name, EType::Int, static_cast<float>(v), "set");
}
void Animator::SetInteger(int id, int v) { Write(id, {}, EType::Int, static_cast<float>(v), "set"); }
int Animator::GetInteger(std::string_view name) const {
  return static_cast<int>(Read(StringToHash(name), name, EType::Int, "read"));
}
int Animator::GetInteger(int id) const { return static_cast<int>(Read(id, {}, EType::Int, "read")); }

// Parameter loads the controller if need be, so a value written before the first Update is kept.
// On an unknown name or a wrong type it returns -1 and the write is dropped; Read gives 0 in that
// case.
void Animator::Write(int id, std::string_view name, EAnimatorParameterType type, float value,
                     const char* use) {
  int p = Parameter(id, name, type, use);
  if (p >= 0) _values[p] = value;
}

float Animator::Read(int id, std::string_view name, EAnimatorParameterType type, const char* use) const {
  int p = Parameter(id, name, type, use);
  return p >= 0 ? _values[p] : 0.0f;
}

std::string_view Animator::CurrentStateName() const {
  EnsureLoaded();
  return _state >= 0 ? std::string_view(_controller->states[_state].name) : std::string_view{};
}

bool Animator::IsInState(std::string_view name) const {
  // The name is fetched first because that call may load the controller and so change _state. The
  // check of _state keeps an empty name from matching when there is no state.
  std::string_view current = CurrentStateName();
  return _state >= 0 && current == name;
}

float Animator::CurrentNormalizedTime() const {
  EnsureLoaded();
  if (_state < 0) return 0.0f;
  float length = _controller->states[_state].clip.length;
  // The value grows past 1 on a looping clip: 0.75 seconds into a clip of 0.5 gives 1.5. A clip of
  // length 0 counts as finished, so an exit time of up to 1 is met at once.
  return length > 0.0f ? _time / length : 1.0f;
}

bool Animator::IsInTransition() const { return _fadeElapsed < _fadeDuration; }

void Animator::Play(std::string_view stateName) {
  EnsureLoaded();
  if (!_controller) return;
  int s = _controller->FindState(stateName);
  if (s < 0) {
    Log::Error(GetGameObject().Path() + ": " + _controller->source + " has no state \"" +
               std::string(stateName) + "\" to play");
    return;
  }
  // Restarts the state even if it is already playing, with no fade. The new pose appears at the
  // next Step.
  Enter(s, 0.0f);
}

void Animator::OnEvent(std::string name, std::function<void()> handler) {
  // A name has one handler at most, so registering it again replaces the earlier one.
  for (auto& h : _handlers) {
    if (h.name == name) {
      h.handler = std::move(handler);
      return;
    }
  }
  _handlers.push_back({std::move(name), std::move(handler)});
}

void Animator::SetController(std::shared_ptr<const AnimatorController> built) {
  // With both names empty and the attempt marked as made, EnsureLoaded finds nothing to do and
  // leaves the given controller in place. Setting `controller` to a file name later makes it load
  // that file instead.
  controller.clear();
  _loadedName.clear();
  _loadAttempted = true;
  if (!built) {
    Fail("animator on " + GetGameObject().Path() + ": no controller given");
    return;
  }
  Bind(std::move(built));
}

bool Animator::Ready() const {
  EnsureLoaded();
  return _state >= 0;
}

const std::string& Animator::Error() const {
  EnsureLoaded();
  return _error;
}

void Animator::Update() {
  EnsureLoaded();
  if (_state < 0 || !GetEngine()) return;
  const Time& time = GetEngine()->GetTime();
  float dt = updateMode == EAnimatorUpdateMode::Normal ? time.DeltaTime() : time.UnscaledDeltaTime();
  // At time scale 0 a game-time animator stands still, transitions included.
  if (dt <= 0.0f) return;
  Step(dt);
}

// Only has the library load the file. Binding it to this object still waits for EnsureLoaded.
void Animator::Preload() const {
  if (controller.empty() || (_loadAttempted && controller == _loadedName)) return;
  AnimatorControllerLibrary& library = _library ? *_library : AnimatorControllerLibrary::Shared();
  library.Load(controller);
}

void Animator::EnsureLoaded() const {
  // A load that failed also counts as attempted, so it is not repeated every frame but only once
  // the name changes.
  if (_loadAttempted && controller == _loadedName) return;
  // Loading fills in what the const queries report; the object itself is not changed.
  const_cast<Animator*>(this)->Load();
}

void Animator::Load() {
  _loadAttempted = true;
  _loadedName = controller;
  _controller.reset();
  _bindings.clear();
  _state = -1;
  _error.clear();
  ++_generation;
  if (controller.empty()) return;
  AnimatorControllerLibrary& library = _library ? *_library : AnimatorControllerLibrary::Shared();
  const AnimatorControllerReader::Result& result = library.Load(controller);
  if (!result.controller) {
    // The library has logged the fault once for every animator that names the file; an
    // animator placed by a file also says which one asked for it, so the designer finds it.
    _error = result.error;
    if (const auto& blueprint = GetGameObject().Blueprint())
      Log::Error(blueprint->file + ": " + blueprint->path + "/components/Animator/controller: \"" +
                 controller + "\" does not load; the object is not animated");
    return;
  }
  Bind(result.controller);
}

void Animator::Bind(std::shared_ptr<const AnimatorController> built) {
  _controller.reset();
  _bindings.clear();
  _state = -1;
  _error.clear();
  ++_generation;
  // The bindings are built aside and moved in only when every state has bound. A fault in one clip
  // therefore leaves the animator with no controller and no state, not with half of its states
  // working.
  std::vector<ClipBinding> bindings(built->states.size());
  for (std::size_t i = 0; i < built->states.size(); ++i) {
    std::string fault =
        bindings[i].Bind(GetGameObject(), built->states[i].clip, "states/" + built->states[i].name + "/clip");
    if (!fault.empty()) {
      Fail(built->source + ": " + fault);
      return;
    }
  }
  _controller = std::move(built);
  _bindings = std::move(bindings);
  // Parameters start from their defaults at each bind, so values set on an earlier controller are
  // not carried over.
  _values.assign(_controller->parameters.size(), 0.0f);
  for (std::size_t i = 0; i < _values.size(); ++i) _values[i] = _controller->parameters[i].defaultValue;
  Enter(_controller->defaultState, 0.0f);
}

void Animator::Fail(std::string message) {
  _error = std::move(message);
  Log::Error(_error);
}

void Animator::Step(float dt) {
  // An event handler may replace the controller; its states stay alive until this step ends.
  std::shared_ptr<const AnimatorController> hold = _controller;
  float carry = dt;
  float justAdvanced = 0.0f;
  for (int hops = 0; hops <= kMaxTransitionsPerFrame;) {
    // At the limit no further transition is looked for, but the loop runs on so that time still in
    // `carry` is played and a pose is applied.
    if (const AnimatorTransition* t = hops < kMaxTransitionsPerFrame ? FindTransition() : nullptr) {
      ++hops;
      // Time that ran past an exit time belongs to the next state, so that a clip and its
      // way back add up to the clips' lengths whatever the frame rate.
      float over = 0.0f;
      if (t->hasExitTime && justAdvanced > 0.0f) {
        const AnimatorState& s = _controller->states[_state];
        float exitAt = t->exitTime * s.clip.length;
        // The clamp hands on no more than the last Advance used up. An exit time passed long ago,
        // whose condition an event handler has only now met, would otherwise give the next state
        // extra time.
        if (s.speed > 0.0f) over = std::clamp((_time - exitAt) / s.speed, 0.0f, justAdvanced);
        // The clip's last pose is shown even when the frame ran past it: a squash ends at its
        // full height though the idle state after it keys nothing.
        _bindings[_state].Apply(SampleTime(std::min(_time, exitAt)), FadeWeight());
      }
      // Only the triggers of the transition taken are used up. Others stay set and can still lead
      // out of the next state in this same frame.
      for (const AnimatorCondition& c : t->conditions) {
        if (_controller->parameters[c.parameter].type == EAnimatorParameterType::Trigger)
          _values[c.parameter] = 0;
      }
      Enter(t->to, t->duration);
      carry += over;
      justAdvanced = 0.0f;
      continue;
    }
    if (carry <= 0.0f) break;
    // False means that a handler switched the animator off or changed its state, so this step must
    // not apply a pose on top of that.
    if (!Advance(carry)) return;
    justAdvanced = carry;
    carry = 0.0f;
  }
  if (_state < 0) return;
  _bindings[_state].Apply(SampleTime(_time), FadeWeight());
}

// Transitions from any state win over those of the current state, and within each group the
// controller's order decides. An any-state transition back into the current state needs
// canTransitionToSelf; without that rule a condition that stays true would restart the state again
// and again.
const AnimatorTransition* Animator::FindTransition() const {
  for (const AnimatorTransition& t : _controller->transitions) {
    if (t.from != AnimatorTransition::kAnyState) continue;
    if (t.to == _state && !t.canTransitionToSelf) continue;
    if (Passes(t)) return &t;
  }
  for (const AnimatorTransition& t : _controller->transitions) {
    if (t.from == _state && Passes(t)) return &t;
  }
  return nullptr;
}

// All conditions must hold, as well as the exit time if there is one. A transition with neither
// passes at once.
bool Animator::Passes(const AnimatorTransition& t) const {
  if (t.hasExitTime && CurrentNormalizedTime() + kTimeSlack < t.exitTime) return false;
  for (const AnimatorCondition& c : t.conditions) {
    float v = _values[c.parameter];
    bool ok = false;
    switch (c.mode) {
      case AnimatorCondition::EMode::IsSet:
      case AnimatorCondition::EMode::IsTrue:
        ok = v != 0.0f;
        break;
      case AnimatorCondition::EMode::IsFalse:
        ok = v == 0.0f;
        break;
      case AnimatorCondition::EMode::Greater:
        ok = v > c.threshold;
        break;
      case AnimatorCondition::EMode::Less:
        ok = v < c.threshold;
        break;
      case AnimatorCondition::EMode::Equals:
        ok = v == c.threshold;
        break;
      case AnimatorCondition::EMode::NotEquals:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::Enter(int state, float fade) {
  // Capture has to come before the new state's first Apply, since the fade starts from what it
  // took. With no fade the weight is 1 from the start and nothing needs capturing.
  if (fade > 0.0f) _bindings[state].Capture();
  _fadeDuration = fade;
  _fadeElapsed = 0.0f;
  _state = state;
  _time = 0.0f;
  // Below 0, so that an event at time 0 counts as not yet fired.
  _eventsDoneUntil = -1.0f;
  ++_generation;
}

// Fires the events in the span after `from` up to and including `to`, and returns false if one of
// them stopped the animator or changed its state. The slack is part of `to` and is remembered in
// _eventsDoneUntil, so an event fired a hair early does not fire again in the next frame.
bool Animator::Advance(float seconds) {
  const AnimatorState& s = _controller->states[_state];
  // The fade runs in plain seconds; the state's speed affects clip time only.
  _fadeElapsed += seconds;
  float from = _eventsDoneUntil;
  _time += seconds * s.speed;
  float to = _time + kTimeSlack;
  const auto& events = s.clip.events;
  if (events.empty() || to <= from) return true;
  _eventsDoneUntil = to;
  unsigned generation = _generation;
  float length = s.clip.length;
  if (!s.loop || length <= 0.0f) {
    for (const AnimationEvent& e : events) {
      if (e.time > from && e.time <= to && !FireEvent(e)) return false;
      if (_generation != generation) return false;
    }
    return true;
  }
  long firstLoop = from < 0.0f ? 0 : static_cast<long>(std::floor(from / length));
  // For a clip of 0.5 seconds, going from 0.4 to 1.1 covers loops 0 to 2. An event at 0.2 falls at
  // 0.2, 0.7 and 1.2, and only 0.7 lies in the span. Loops beyond the limit are skipped for good,
  // because _eventsDoneUntil has already moved past them.
  long lastLoop = std::min(static_cast<long>(std::floor(to / length)), firstLoop + kMaxLoopsPerFrame - 1);
  for (long loop = firstLoop; loop <= lastLoop; ++loop) {
    float base = static_cast<float>(loop) * length;
    for (const AnimationEvent& e : events) {
      float at = base + e.time;
      if (at > from && at <= to && !FireEvent(e)) return false;
      if (_generation != generation) return false;
    }
  }
  return true;
}

bool Animator::FireEvent(const AnimationEvent& event) {
  // A handler set with OnEvent takes the event alone, and the object's components are not asked.
  // An empty handler also counts, which silences the event without a warning.
  for (const auto& h : _handlers) {
    if (h.name == event.name) {
      if (h.handler) h.handler();
      return IsActiveAndEnabled();
    }
  }
  bool heard = false;
  GameObject& object = GetGameObject();
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* c = object.ComponentAt(i);
    auto* receiver = dynamic_cast<IAnimationEventReceiver*>(c);
    if (!receiver || !c->IsActiveAndEnabled()) continue;
    heard = true;
    receiver->OnAnimationEvent(event.name);
    // A receiver may have disabled this animator, and then the remaining receivers are not called.
    if (!IsActiveAndEnabled()) return false;
  }
  if (!heard) {
    // Event keys share _warned with parameter ids, so the hash is altered to differ from the plain
    // hash of the same name.
    WarnOnce(AnimatorNameHash(event.name) ^ 0x5a5a5a5a, object.Path() + ": " + _controller->source +
                                                            ": nothing handles the animation event \"" +
                                                            event.name + "\"");
  }
  return true;
}

float Animator::SampleTime(float time) const {
  const AnimatorState& s = _controller->states[_state];
  float length = s.clip.length;
  if (length <= 0.0f) return 0.0f;
  if (!s.loop) return std::min(time, length);
  float inLoop = std::fmod(time, length);
  // The end of a loop shows the clip's last pose; the next loop starts from its first.
  return inLoop == 0.0f && time > 0.0f ? length : inLoop;
}

float Animator::FadeWeight() const {
  // A fade of 0.2 seconds gives 0.25 after 0.05. With no fade the comparison is 0 < 0, so the
  // weight is 1.
  return _fadeElapsed < _fadeDuration ? _fadeElapsed / _fadeDuration : 1.0f;
}

// Returns the index into _values, or -1 after a warning if the parameter is missing or has another
// type. Warnings are kept per id, so a call repeated every frame logs once.
int Animator::Parameter(int id, std::string_view name, EAnimatorParameterType type, const char* use) const {
  EnsureLoaded();
  auto asked = [&] {
    if (!name.empty()) return Quoted(name);
    std::string number = "#";
    number += std::to_string(id);
    return number;
  };
  if (!_controller) {
    // A broken file was reported when it was read; an animator with no controller at all
    // is worth one word.
    if (_error.empty()) {
      WarnOnce(0, GetGameObject().Path() + ": the animator has no controller, so it cannot " + use + " " +
                      asked());
    }
    return -1;
  }
  int p = _controller->FindParameter(id);
  if (p < 0 || (!name.empty() && _controller->parameters[p].name != name)) {
    WarnOnce(id, GetGameObject().Path() + ": " + _controller->source + " has no parameter " + asked() +
                     " to " + use);
    return -1;
  }
  const AnimatorParameter& param = _controller->parameters[p];
  if (param.type != type) {
    WarnOnce(id, GetGameObject().Path() + ": " + _controller->source + ": \"" + param.name + "\" is a " +
                     TypeName(param.type) + ", not a " + TypeName(type) + "; the game cannot " + use +
                     " it as one");
    return -1;
  }
  return p;
}

void Animator::WarnOnce(int key, const std::string& message) const {
  if (std::find(_warned.begin(), _warned.end(), key) != _warned.end()) return;
  _warned.push_back(key);
  Log::Warning(message);
}

}  // namespace bw
