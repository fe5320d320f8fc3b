/*
 * Checks when a clip's timed events fire and who hears them. Each test puts an Animator on a new
 * object with a controller written inline as JSON, then steps the engine in frames of 1/60 s, so
 * an event time converts directly to a frame number. An event goes to the handler registered for
 * its name; without one, enabled receiver components on the same object hear it, and with neither
 * a single warning is logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationTestScene.h"
#include "platform/animation/IAnimationEventReceiver.h"

namespace bw::testing {
namespace {

using AnimationEvents = AnimationScene;

class PanelScript : public Component, public IAnimationEventReceiver {
 public:
  std::vector<std::string> heard;
  // Copies the name into a string, because a stored view would depend on the caller's text living
  // until the expectations run.
  void OnAnimationEvent(std::string_view name) override { heard.emplace_back(name); }
};

constexpr const char* kAppear = R"({
  "states": [{"name": "Appear", "clip": {"length": 1, "events": [{"time": 0.5, "name": "AnimateScore"}],
    "curves": [{"path": "", "property": "scale.x", "keys": [[0, 0], [0.5, 1]]}]}}]
})";

TEST_F(AnimationEvents, EventFiresOnceWhenTheClipReachesIt) {
  GameObject& panel = scene->CreateObject("LevelCompletedPanel");
  Animator& animator = AnimatorOn(panel, kAppear);
  std::vector<float> firedAt;
  // Records the clip position seen from inside the handler. The clip is 1 s long, so 0.5 s reads
  // as 0.5.
  animator.OnEvent("AnimateScore", [&] { firedAt.push_back(animator.CurrentNormalizedTime()); });
  engine.RunFrames(29);
  EXPECT_TRUE(firedAt.empty());
  engine.RunFrames(1);
  ASSERT_EQ(firedAt.size(), 1u) << "due on the 30th frame, at 0.5 s";
  EXPECT_NEAR(firedAt[0], 0.5f, 1e-4f);
  // Frame 150 is well past the clip's end at frame 60, so a replay or a late second firing would
  // show.
  engine.RunFrames(120);
  EXPECT_EQ(firedAt.size(), 1u) << "a finished clip does not fire again";
}

TEST_F(AnimationEvents, WithoutAHandlerEnabledReceiversOnTheObjectHearIt) {
  GameObject& panel = scene->CreateObject("LevelCompletedPanel");
  auto& script = panel.AddComponent<PanelScript>();
  auto& asleep = panel.AddComponent<PanelScript>();
  asleep.SetEnabled(false);
  AnimatorOn(panel, kAppear);
  engine.RunFrames(60);
  EXPECT_EQ(script.heard, std::vector<std::string>{"AnimateScore"});
  EXPECT_TRUE(asleep.heard.empty());
}

TEST_F(AnimationEvents, LoopingClipFiresOncePerLoopIncludingAtItsStart) {
  GameObject& button = scene->CreateObject("HintButton");
  Animator& animator = AnimatorOn(button, R"({
    "states": [{"name": "Pulse", "loop": true, "clip": {"length": 0.5,
      "events": [{"time": 0, "name": "Begin"}, {"time": 0.25, "name": "Middle"}]}}]
  })");
  int begins = 0, middles = 0;
  animator.OnEvent("Begin", [&] { ++begins; });
  animator.OnEvent("Middle", [&] { ++middles; });
  engine.RunFrames(1);
  EXPECT_EQ(begins, 1);
  engine.RunFrames(88);  // to 1.48 s: loops start at 0, 0.5 and 1.0 s
  EXPECT_EQ(begins, 3);
  // Middles fall at 0.25, 0.75 and 1.25 s. The run stops at frame 89, because frame 90 is 1.5 s
  // and would start a fourth loop.
  EXPECT_EQ(middles, 3);
}

TEST_F(AnimationEvents, HandlerThatChangesTheStateStopsTheOldClip) {
  GameObject& o = scene->CreateObject("Splash");
  Animator& animator = AnimatorOn(o, R"({
    "states": [
      {"name": "Logo", "clip": {"length": 2.2, "events": [{"time": 1, "name": "Skip"}, {"time": 1, "name": "Late"}]}},
      {"name": "Done"}
    ]
  })");
  int late = 0;
  // Both events are due at 1 s and Skip is listed first, so the state changes while Late is still
  // waiting its turn in the same frame.
  animator.OnEvent("Skip", [&] { animator.Play("Done"); });
  animator.OnEvent("Late", [&] { ++late; });
  engine.RunFrames(90);
  EXPECT_TRUE(animator.IsInState("Done"));
  EXPECT_EQ(late, 0);
}

TEST_F(AnimationEvents, AnUnhandledEventIsWarnedAboutOnce) {
  GameObject& o = scene->CreateObject("Logo");
  AnimatorOn(o, R"({
    "states": [{"name": "Pulse", "loop": true, "clip": {"length": 0.1, "events": [{"time": 0.05, "name": "Ping"}]}}]
  })");
  CapturedLog log;
  // One second holds ten loops of the 0.1 s clip, so Ping comes due ten times for the one line
  // expected.
  engine.RunFrames(60);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "Logo: test.json: nothing handles the animation event \"Ping\""));
}

}  // namespace
}  // namespace bw::testing
