/*
 * Turns queued pointer events into touches and routes each to the gestures of the object picked
 * under it. `Process` polls the sources, handles the queued events, then sends one move for each
 * slot still marked as moved. A slot holds the touch, its gestures and the index of the one that
 * claimed the finger, or -1. Handlers can disable or destroy gestures while this runs, so moves,
 * lifts and cancels go through `Follows` first.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/Gesture.h"
#include "platform/input/IHitTarget.h"
#include "platform/input/IPointerSource.h"
#include "platform/runtime/Engine.h"

namespace bw {

InputSystem::InputSystem(Engine& engine) : _engine(engine) {
  _queue.reserve(64);
  _scratchGestures.reserve(kMaxGesturesPerTouch);
  _scratchWalk.reserve(256);
}

InputSystem::~InputSystem() {
  // Gestures still following a finger would keep a pointer to this system.
  for (auto& slot : _slots) {
    if (!slot.used) continue;
    for (int i = 0; i < slot.gestureCount; ++i) {
      // `Fail` rather than `Cancel`, so no Cancelled event reaches handlers during teardown.
      if (Follows(slot, i)) slot.gestures[i].gesture->Fail();
    }
    FreeSlot(slot);
  }
}

void InputSystem::SetScreenDpi(float dpi) {
  // Written as a negation so that NaN is rejected too.
  if (!(dpi > 0.0f)) {
    Log::Error("InputSystem: screen density must be a positive number of dots per inch; keeping " +
               std::to_string(_dpi));
    return;
  }
  _dpi = dpi;
}

void InputSystem::AddSource(IPointerSource& source) {
  if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.push_back(&source);
}

void InputSystem::RemoveSource(IPointerSource& source) {
  _sources.erase(std::remove(_sources.begin(), _sources.end(), &source), _sources.end());
}

void InputSystem::Push(const PointerEvent& event) { _queue.push_back(event); }

long InputSystem::Frame() const { return _engine.GetTime().FrameCount(); }

void InputSystem::Process() {
  if (_processing) {
    Log::Error("InputSystem::Process was called from inside a gesture handler; the call is ignored");
    return;
  }
  _processing = true;
  const long frame = Frame();
  // Indexed, with the size read anew each round, because a source may add another while being
  // polled; the new one is then polled in this same frame.
  for (std::size_t i = 0; i < _sources.size(); ++i) _sources[i]->PollPointerEvents(frame, *this);
  // Events pushed by handlers while these run wait for the next frame.
  const std::size_t count = _queue.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy, since a handler may call `Push` and make the queue reallocate.
    PointerEvent event = _queue[i];
    Handle(event);
  }
  _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(count));
  // Moves wait until the events are handled, so several in one frame become one call: positions
  // 10, 14 and 19 give a single `OnTouchMove` at 19.
  for (auto& slot : _slots) {
    if (slot.used && slot.moved) DispatchMove(slot);
  }
  _processing = false;
}

void InputSystem::RunFrames(int count) {
  for (int i = 0; i < count; ++i) {
    // Input comes first, so the engine frame that follows already sees what the gestures did.
    Process();
    _engine.RunFrames(1);
  }
}

void InputSystem::Handle(const PointerEvent& event) {
  if (event.phase == EPointerPhase::Down) {
    // A second down for a finger that never lifted: the device lost its up.
    if (TouchSlot* stale = FindSlot(event.pointerId)) CancelTouch(*stale);
    StartTouch(event);
    return;
  }
  TouchSlot* slot = FindSlot(event.pointerId);
  // The finger's press found no gesture or no free slot, so the rest of its events are dropped.
  if (!slot) return;
  if (event.phase == EPointerPhase::Cancel) {
    CancelTouch(*slot);
    return;
  }
  Touch& touch = slot->touch;
  // Touch time never runs backwards, even if events arrive with older times.
  touch.time = std::max(touch.time, event.time);
  if (event.screen != touch.screen) {
    touch.screen = event.screen;
    // Keeps the farthest distance from the start: 30 pixels out and back to 5 still reads 30.
    touch.maxTravel = std::max(touch.maxTravel, Vec2::Distance(touch.screen, touch.startScreen));
    slot->moved = true;
  }
  if (event.phase == EPointerPhase::Up) {
    // Movement not yet sent goes out before the lift, so a quick swipe can still claim the finger
    // within the frame in which it ends.
    if (slot->moved) DispatchMove(*slot);
    EndTouch(*slot);
  }
}

void InputSystem::StartTouch(const PointerEvent& event) {
  TouchSlot* slot = nullptr;
  for (auto& s : _slots) {
    if (!s.used) {
      slot = &s;
      break;
    }
  }
  if (!slot) return;
  PickResult pick = PickAt(event.screen);
  if (!pick.object) return;

  _scratchGestures.clear();
  pick.object->GetComponents<Gesture>(_scratchGestures);
  int count = 0;
  for (Gesture* g : _scratchGestures) {
    if (count == kMaxGesturesPerTouch) break;
    // A gesture follows one finger at a time, so one that already has a touch is left out.
    if (g->IsActiveAndEnabled() && !g->HasTouch()) slot->gestures[count++] = {g, g->Watch()};
  }
  _scratchGestures.clear();
  // A target that only blocks pointers ends here: the touch is swallowed without using a slot.
  if (count == 0) return;

  slot->used = true;
  slot->moved = false;
  slot->owner = -1;
  slot->gestureCount = count;
  slot->touch = Touch{};
  // A fresh serial per touch lets `Holds` tell this finger from an earlier one, even when slot and
  // pointer id are reused.
  slot->touch.serial = _nextSerial++;
  slot->touch.pointerId = event.pointerId;
  slot->touch.startScreen = slot->touch.screen = event.screen;
  slot->touch.startTime = slot->touch.time = event.time;
  // Space and pivot are copied at the press and stay fixed for the whole touch, even if the target
  // moves.
  slot->touch.targetSpace = pick.target->HitSpace();
  slot->touch.targetPivot = pick.target->HitPivot();
  for (int i = 0; i < count; ++i) slot->gestures[i].gesture->TakeTouch(*this, slot->touch);
}

bool InputSystem::Follows(const TouchSlot& slot, int index) const {
  const GestureRef& ref = slot.gestures[index];
  // Order matters: the watch must confirm that the gesture is alive before it is dereferenced. The
  // serial check rejects one that has since let go or taken another finger.
  return ref.gesture && ref.watch.Alive() && ref.gesture->IsActiveAndEnabled() &&
         ref.gesture->Holds(slot.touch.serial);
}

void InputSystem::DispatchMove(TouchSlot& slot) {
  slot.moved = false;
  if (slot.owner >= 0) {
    if (Follows(slot, slot.owner)) slot.gestures[slot.owner].gesture->OnTouchMove(slot.touch);
    return;
  }
  for (int i = 0; i < slot.gestureCount; ++i) {
    if (!Follows(slot, i)) continue;
    // The first gesture to return true wins and later ones are not asked. If index 1 of three
    // claims, index 0 has already seen this move, and 0 and 2 are then failed.
    if (!slot.gestures[i].gesture->OnTouchMove(slot.touch)) continue;
    for (int j = 0; j < slot.gestureCount; ++j) {
      if (j != i && Follows(slot, j)) slot.gestures[j].gesture->Fail();
    }
    slot.owner = i;
    slot.gestures[i].gesture->OnTouchOwned(slot.touch);
    return;
  }
}

void InputSystem::EndTouch(TouchSlot& slot) {
  if (slot.owner >= 0) {
    if (Follows(slot, slot.owner)) slot.gestures[slot.owner].gesture->OnTouchUp(slot.touch);
  } else {
    for (int i = 0; i < slot.gestureCount; ++i) {
      if (Follows(slot, i)) slot.gestures[i].gesture->OnTouchUp(slot.touch);
    }
  }
  // Gestures that did not release themselves on the lift are let go here, before the slot forgets
  // them.
  for (int i = 0; i < slot.gestureCount; ++i) {
    if (Follows(slot, i)) slot.gestures[i].gesture->Fail();
  }
  FreeSlot(slot);
}

void InputSystem::CancelTouch(TouchSlot& slot) {
  for (int i = 0; i < slot.gestureCount; ++i) {
    if (Follows(slot, i)) slot.gestures[i].gesture->Cancel();
  }
  FreeSlot(slot);
}

void InputSystem::FreeSlot(TouchSlot& slot) {
  for (int i = 0; i < slot.gestureCount; ++i) slot.gestures[i] = {};
  slot.used = false;
  slot.moved = false;
  slot.owner = -1;
  slot.gestureCount = 0;
}

InputSystem::TouchSlot* InputSystem::FindSlot(PointerId id) {
  for (auto& s : _slots) {
    // `used` must be tested because a freed slot keeps its old pointer id.
    if (s.used && s.touch.pointerId == id) return &s;
  }
  return nullptr;
}

int InputSystem::TouchCount() const {
  int n = 0;
  for (auto& s : _slots) n += s.used;
  return n;
}

void InputSystem::WarnNoView() const {
  // Reported once per system, as picking can come through here for each world target.
  if (_warnedNoView) return;
  _warnedNoView = true;
  Log::Error(
      "InputSystem: no view is set, so the board cannot be touched and world positions are screen pixels");
}

Vec2 InputSystem::ScreenToWorld(Vec2 screen) const {
  if (_view) return _view->ScreenToWorld(screen);
  WarnNoView();
  return screen;
}

Vec2 InputSystem::WorldToScreen(Vec2 world) const {
  if (_view) return _view->WorldToScreen(world);
  WarnNoView();
  return world;
}

bool InputSystem::TestTarget(const IHitTarget& target, Vec2 screen, Vec2 world, bool haveWorld) const {
  if (target.HitSpace() == EHitSpace::Screen) return target.HitTest(screen);
  if (!haveWorld) {
    WarnNoView();
    return false;
  }
  return target.HitTest(world);
}

// Looks at this object alone: layers, order, gestures and whatever lies on top play no part,
// unlike in `Pick`.
bool InputSystem::HitsObject(const GameObject& object, Vec2 screen) const {
  if (!object.Live()) return false;
  const bool haveWorld = _view != nullptr;
  const Vec2 world = haveWorld ? _view->ScreenToWorld(screen) : Vec2{};
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* c = object.ComponentAt(i);
    auto* target = dynamic_cast<IHitTarget*>(c);
    if (target && c->IsActiveAndEnabled() && TestTarget(*target, screen, world, haveWorld)) return true;
  }
  return false;
}

bool InputSystem::HasLiveGesture(const GameObject& object) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    auto* g = dynamic_cast<Gesture*>(object.ComponentAt(i));
    if (g && g->IsActiveAndEnabled()) return true;
  }
  return false;
}

GameObject* InputSystem::Pick(Vec2 screen) const { return PickAt(screen).object; }

// Walks the scenes depth first with an explicit stack and keeps the best target met so far; an
// empty result means nothing touchable lies there.
InputSystem::PickResult InputSystem::PickAt(Vec2 screen) const {
  PickResult best;
  int bestLayer = 0;
  int bestOrder = 0;
  const bool haveWorld = _view != nullptr;
  const Vec2 world = haveWorld ? _view->ScreenToWorld(screen) : Vec2{};

  Scene* active = _engine.ActiveScene();
  // The lasting scene goes first, so on a tie the active scene wins. An active scene that has not
  // started is left out.
  Scene* scenes[2] = {&_engine.LastingScene(), active && active->Started() ? active : nullptr};
  for (Scene* scene : scenes) {
    if (!scene) continue;
    _scratchWalk.clear();
    // Pushed in reverse so that they pop in order: roots A, B, C go in as C, B, A and A comes out
    // first. Children below are pushed the same way.
    for (std::size_t r = scene->RootCount(); r-- > 0;) _scratchWalk.push_back(scene->Root(r));
    while (!_scratchWalk.empty()) {
      GameObject* object = _scratchWalk.back();
      _scratchWalk.pop_back();
      // Children of an object that is not live are not live either.
      if (!object->Live()) continue;
      for (std::size_t c = object->ChildCount(); c-- > 0;) _scratchWalk.push_back(object->Child(c));

      // Most objects are not under the finger: look for gestures only on those that are.
      int hasGesture = -1;
      for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* c = object->ComponentAt(i);
        auto* target = dynamic_cast<IHitTarget*>(c);
        if (!target || !c->IsActiveAndEnabled()) continue;
        if (!TestTarget(*target, screen, world, haveWorld)) continue;
        // Worked out at most once per object; -1 means not looked up yet.
        if (hasGesture < 0) hasGesture = HasLiveGesture(*object);
        // Without a gesture a target lets the touch through to what lies behind, unless it blocks
        // pointers.
        if (!hasGesture && !target->BlocksPointers()) continue;
        // Layer outranks order: a UI target at layer 100 with order 0 beats a board target at
        // layer 0 with order 50.
        int layer = target->HitLayer();
        int order = target->HitOrder();
        // Later in the walk wins a tie: it is drawn on top.
        if (!best.object || layer > bestLayer || (layer == bestLayer && order >= bestOrder)) {
          best = {object, target};
          bestLayer = layer;
          bestOrder = order;
        }
      }
    }
  }
  _scratchWalk.clear();
  return best;
}

}  // namespace bw
