/*
 * Plays a replay by cutting its actions into small steps sorted by tick and handing each to
 * ReplayActor once the level's physics count gets there. The constructor builds that schedule,
 * Attach binds it to a loaded level and rewinds it, and BeforeFrame, called ahead of each frame,
 * does what has come due. A signal subscription notes the first time the goal is reached, which
 * Outcome and Describe then report.
 */
#include "replay/ReplayPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "level-play/GameManager.h"
#include "level-play/Signals.h"
#include "pieces/DraggableUIItem.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "replay/SceneComponents.h"

namespace bw {

ReplayPlayer::ReplayPlayer(Replay replay) : _replay(std::move(replay)) {
  // A place lifted from its entry at 30 and let go at 40, with poses at 30, 31 and 35, becomes
  // Lift 30, Pose 30, 31, 35 and Act 40. Steps hold indices into _replay, so its actions must not
  // change afterwards.
  for (std::size_t i = 0; i < _replay.actions.size(); ++i) {
    const ReplayAction& a = _replay.actions[i];
    const bool lifted = a.action == EReplayAction::Move || a.action == EReplayAction::Turn ||
                        (a.action == EReplayAction::Place && !a.entry.empty());
    if (lifted) _schedule.push_back({a.liftedAt, i, EPart::Lift, 0});
    for (std::size_t p = 0; p < a.path.size(); ++p) _schedule.push_back({a.path[p].tick, i, EPart::Pose, p});
    _schedule.push_back({a.tick, i, EPart::Act, 0});
  }
  // A lift comes before the piece's poses and its drop; within one tick, the file's order holds.
  std::stable_sort(_schedule.begin(), _schedule.end(),
                   [](const Step& a, const Step& b) { return a.tick < b.tick; });
}

bool ReplayPlayer::Attach(Scene& scene, const std::string& source, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = source + ": " + why;
    return false;
  };
  // Level and tray entries are checked before the actor attaches, as that adds a step counter to
  // the scene and suspends its recorder; a replay refused here leaves both alone.
  if (scene.Name() != _replay.level)
    return fail("level: the replay is of level \"" + _replay.level + "\", not \"" + scene.Name() + "\"");
  for (std::size_t i = 0; i < _replay.actions.size(); ++i) {
    const ReplayAction& a = _replay.actions[i];
    if (a.action != EReplayAction::Place || a.entry.empty()) continue;
    GameObject* object = scene.Find(a.entry);
    if (!object || !object->GetComponent<DraggableUIItem>())
      return fail("actions/" + std::to_string(i) + "/entry: the level has no tray entry \"" + a.entry + "\"");
  }
  std::string why;
  if (!_actor.Attach(scene, &why)) return fail(why);
  if (di::SignalBus* bus = _actor.Bus()) {
    _goalSubscription = bus->GetStream<LevelCompleted>().AsObservable().Subscribe([this] {
      // Only the first goal counts, with try, time and step taken at that moment.
      if (_goal || !_actor.Game()) return;
      _goal = ReplayResult{true, _actor.Game()->Tries(), _actor.Game()->TimePassed(), _actor.Tick()};
      _goalFrame = _frame;
    });
  }
  _next = 0;
  _frame = _lastActionFrame = _goalFrame = 0;
  _goal.reset();
  return true;
}

void ReplayPlayer::BeforeFrame() {
  if (!Attached()) return;
  ++_frame;
  const long now = _actor.Tick();
  // If the count goes from 30 to 33 within one frame, the steps for 31, 32 and 33 are all done
  // now, in order.
  while (_next < _schedule.size() && _schedule[_next].tick <= now) {
    const Step& step = _schedule[_next++];
    const ReplayAction& action = _replay.actions[step.action];
    switch (step.part) {
      case EPart::Lift:
        _actor.Lift(action);
        break;
      case EPart::Pose:
        _actor.Pose(action, action.path[step.pose]);
        break;
      case EPart::Act:
        _actor.Perform(action);
        break;
    }
    _lastActionFrame = _frame;
  }
}

ReplayResult ReplayPlayer::Outcome() const {
  if (_goal) return *_goal;
  // Without a live level this keeps the defaults: not completed, try 1, time 0, and Tick gives 0.
  ReplayResult now;
  if (GameManager* game = Attached() ? _actor.Game() : nullptr) {
    now.tries = game->Tries();
    now.time = game->TimePassed();
  }
  now.tick = _actor.Tick();
  return now;
}

std::string ReplayPlayer::Describe() const {
  auto line = [](const ReplayResult& r) {
    char text[160];
    if (r.completed) {
      std::snprintf(text, sizeof text, "completed at try %d after %.2f s of level time (step %ld)", r.tries,
                    r.time, r.tick);
    } else {
      std::snprintf(text, sizeof text, "not completed: try %d, %.2f s of level time (step %ld)", r.tries,
                    r.time, r.tick);
    }
    return std::string(text);
  };
  ReplayResult outcome = Outcome();
  std::string text = "replay of level " + _replay.level + ": " + line(outcome);
  if (_replay.result) {
    const ReplayResult& recorded = *_replay.result;
    // Time and step are compared only for a recorded goal, and exactly, which works because the
    // file keeps floats bit for bit. A recorded visit without a goal matches on completed and
    // tries alone.
    bool same = recorded.completed == outcome.completed && recorded.tries == outcome.tries &&
                (!recorded.completed || (recorded.time == outcome.time && recorded.tick == outcome.tick));
    text += same ? ", as recorded" : "; recorded: " + line(recorded);
  }
  return text;
}

}  // namespace bw
