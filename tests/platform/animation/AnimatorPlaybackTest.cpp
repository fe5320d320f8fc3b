/*
 * Checks how an Animator moves through states and writes curve values to objects, using both the
 * game's own controllers and small ones written inline. The usual pattern is to build the objects
 * first, attach the controller, set parameters, run a number of 1/60 s frames, and compare
 * transforms, colours or state names with values worked out from the keys. Objects must exist
 * before the controller binds, because its curves find them by path. Parameters are set between
 * frames and acted on by the next frame in which the animator's time moves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationTestScene.h"
#include "platform/render/SpriteRenderer.h"

namespace bw::testing {
namespace {

using AnimatorPlayback = AnimationScene;

// One expected pose of the launch platform. Angles follow straight lines between keys: 0.1 s into
// the 0.25 s swing gives 90 * 0.1 / 0.25 = 36 degrees, with opposite signs for the two halves.
struct PlatformSample {
  int frame;  // frames after the trigger, 1/60 s each
  float left;
  float right;
  const char* state;
};

TEST_F(AnimatorPlayback, OpenTriggerSwingsThePlatformDownAndClosesItByItself) {
  GameObject& platform = scene->CreateObject("Platform");
  GameObject& left = platform.CreateChild("Left");
  GameObject& right = platform.CreateChild("Right");
  auto& animator = platform.AddComponent<Animator>();
  animator.UseLibrary(gameAssets);
  animator.controller = "LaunchPlatform";
  // Loads the named controller and shows that Closed holds as long as nothing sets the trigger.
  engine.RunFrames(10);
  ASSERT_EQ(animator.Error(), "");
  EXPECT_TRUE(animator.IsInState("Closed"));

  // Parameters can be addressed by hash or by name. The hash is computed once here, and the second
  // opening below uses the name to cover the other form.
  static const int kOpen = Animator::StringToHash("Open");
  animator.SetTrigger(kOpen);
  const std::vector<PlatformSample> samples = {
      {6, -36.0f, 36.0f, "Opening"},   // 0.1 s: on the way down
      {15, -90.0f, 90.0f, "Opening"},  // 0.25 s: open
      {40, -90.0f, 90.0f, "Opening"},  // held
      {54, -36.0f, 36.0f, "Opening"},  // 0.9 s: on the way back up
      {61, 0.0f, 0.0f, "Closed"},      // shut again with no one asking
      {120, 0.0f, 0.0f, "Closed"},     // and stays shut: the trigger was used up
  };
  // Sample frames count from the trigger, so each step runs only the difference: 6 frames, then 9,
  // then 25.
  int frame = 0;
  for (const auto& s : samples) {
    engine.RunFrames(s.frame - frame);
    frame = s.frame;
    EXPECT_NEAR(left.GetTransform().LocalRotation(), s.left, 0.01f) << "frame " << s.frame;
    EXPECT_NEAR(right.GetTransform().LocalRotation(), s.right, 0.01f) << "frame " << s.frame;
    EXPECT_EQ(animator.CurrentStateName(), s.state) << "frame " << s.frame;
  }

  // The next run opens it again.
  animator.SetTrigger("Open");
  engine.RunFrames(15);
  EXPECT_NEAR(left.GetTransform().LocalRotation(), -90.0f, 0.01f);
}

TEST_F(AnimatorPlayback, SpringSquashesOnEachHitAndKeepsAHitThatCameMidSquash) {
  GameObject& spring = scene->CreateObject("Spring");
  auto& animator = spring.AddComponent<Animator>();
  animator.UseLibrary(gameAssets);
  animator.controller = "Spring";
  engine.RunFrames(1);

  animator.SetTrigger("Collided");
  // The deepest point of the squash. The whole squash lasts 0.2 s, or 12 frames.
  engine.RunFrames(6);  // 0.1 s
  EXPECT_NEAR(spring.GetTransform().LocalScale().y, 0.6f, 1e-4f);
  // Exact comparison is possible because no curve writes x, so it still has its initial value.
  EXPECT_EQ(spring.GetTransform().LocalScale().x, 1.0f) << "only the keyed axis moves";
  // A second hit while squashing is not lost: the trigger waits for Idle and squashes again.
  animator.SetTrigger("Collided");
  engine.RunFrames(6);  // 0.2 s: the first squash is over
  // Six frames into the second squash, so the scale is back at 0.6. Had the second hit been
  // dropped, the spring would be resting in Idle at 1.
  engine.RunFrames(6);
  EXPECT_TRUE(animator.IsInState("Squash"));
  EXPECT_NEAR(spring.GetTransform().LocalScale().y, 0.6f, 1e-4f);
  // Long enough to finish the second squash and to reveal a third one, which would mean a trigger
  // was not used up.
  engine.RunFrames(30);
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_NEAR(spring.GetTransform().LocalScale().y, 1.0f, 1e-4f);
}

// The tutorial hand's four flags, each holding its own looping state.
constexpr const char* kHand = R"({
  "parameters": [
    {"name": "Tap", "type": "bool"}, {"name": "Rotate", "type": "bool"},
    {"name": "TapBall", "type": "bool"}, {"name": "TapRotation", "type": "bool"}
  ],
  "states": [
    {"name": "Hidden"},
    {"name": "Tap", "loop": true, "clip": {"curves": [{"path": "", "property": "position.y", "keys": [[0, 0], [0.5, 1]]}]}},
    {"name": "Rotate", "loop": true, "clip": {"curves": [{"path": "", "property": "rotation", "keys": [[0, 0], [1, 90]]}]}},
    {"name": "TapBall", "loop": true, "clip": {"length": 1}},
    {"name": "TapRotation", "loop": true, "clip": {"length": 1}}
  ],
  "transitions": [
    {"from": "any", "to": "Tap", "conditions": [{"parameter": "Tap", "is": true}]},
    {"from": "any", "to": "Rotate", "conditions": [{"parameter": "Rotate", "is": true}]},
    {"from": "any", "to": "TapBall", "conditions": [{"parameter": "TapBall", "is": true}]},
    {"from": "any", "to": "TapRotation", "conditions": [{"parameter": "TapRotation", "is": true}]},
    {"from": "Tap", "to": "Hidden", "conditions": [{"parameter": "Tap", "is": false}]},
    {"from": "Rotate", "to": "Hidden", "conditions": [{"parameter": "Rotate", "is": false}]},
    {"from": "TapBall", "to": "Hidden", "conditions": [{"parameter": "TapBall", "is": false}]},
    {"from": "TapRotation", "to": "Hidden", "conditions": [{"parameter": "TapRotation", "is": false}]}
  ]
})";

TEST_F(AnimatorPlayback, BoolHoldsItsLoopingStateUntilCleared) {
  GameObject& hand = scene->CreateObject("Hand");
  Animator& animator = AnimatorOn(hand, kHand);
  animator.SetBool("Tap", true);
  EXPECT_TRUE(animator.GetBool("Tap"));
  engine.RunFrames(1);
  EXPECT_TRUE(animator.IsInState("Tap"));

  // 1.25 s in, half-way through the third loop: the flag being true every frame does not
  // restart the state from any state.
  engine.RunFrames(74);
  EXPECT_TRUE(animator.IsInState("Tap"));
  // Normalised time keeps the finished loops in its whole part: 75 frames are 1.25 s, and 1.25 /
  // 0.5 = 2.5. The fraction 0.5 places y halfway between its keys, 0 and 1.
  EXPECT_NEAR(animator.CurrentNormalizedTime(), 2.5f, 1e-3f);
  EXPECT_NEAR(hand.GetTransform().LocalPosition().y, 0.5f, 1e-3f);

  animator.SetBool("Tap", false);
  // The cleared flag takes effect before Tap's clip moves on, which is why y is still 0.5 in the
  // last check of this test.
  engine.RunFrames(1);
  EXPECT_TRUE(animator.IsInState("Hidden"));
  EXPECT_FALSE(animator.GetBool("Tap"));

  animator.SetBool(Animator::StringToHash("Rotate"), true);
  // The frame that enters Rotate also plays it, so 30 frames give a full 0.5 s and 45 of the 90
  // degrees.
  engine.RunFrames(30);
  EXPECT_TRUE(animator.IsInState("Rotate"));
  EXPECT_NEAR(hand.GetTransform().LocalRotation(), 45.0f, 0.01f);
  EXPECT_NEAR(hand.GetTransform().LocalPosition().y, 0.5f, 1e-3f) << "what the new state does not key stays";
}

TEST_F(AnimatorPlayback, ActiveKeysSwitchChildrenInSteps) {
  GameObject& panel = scene->CreateObject("Panel");
  GameObject& star = panel.CreateChild("Stars").CreateChild("Star");
  GameObject& button = panel.CreateChild("Next");
  // Active keys may be written as true and false or as 1 and 0; the two curves cover both forms.
  // The first path also goes down two levels to reach its object.
  Animator& animator = AnimatorOn(panel, R"({
    "states": [{"name": "Appear", "clip": {"curves": [
      {"path": "Stars/Star", "property": "active", "keys": [[0, false], [0.5, true]]},
      {"path": "Next", "property": "active", "keys": [[0, 1], [0.25, 0], [0.75, 1]]}
    ]}}]
  })");
  // A controller handed over directly is ready before any frame has run, unlike one given by name.
  ASSERT_TRUE(animator.Ready());
  struct Sample {
    int frame;
    bool star;
    bool button;
  };
  // The switches fall on frames 15, 30 and 45. Samples sit just before or after them, so rounding
  // in the summed frame times cannot decide the result.
  const std::vector<Sample> samples = {{1, false, true},   {14, false, true}, {16, false, false},
                                       {29, false, false}, {31, true, false}, {46, true, true}};
  int frame = 0;
  for (const auto& s : samples) {
    engine.RunFrames(s.frame - frame);
    frame = s.frame;
    EXPECT_EQ(star.ActiveSelf(), s.star) << "frame " << s.frame;
    EXPECT_EQ(star.Live(), s.star) << "frame " << s.frame;
    EXPECT_EQ(button.ActiveSelf(), s.button) << "frame " << s.frame;
  }
}

TEST_F(AnimatorPlayback, ColourKeysGoThroughTheColourTargetAndOnlyWhenChanged) {
  GameObject& logo = scene->CreateObject("Logo");
  auto& glow = logo.CreateChild("Glow").AddComponent<ColorProbe>();
  // Each channel starts with its own value, so a write that disturbed green or blue would show.
  glow.color = {0.2f, 0.4f, 0.6f, 1.0f};
  AnimatorOn(logo, R"({
    "states": [{"name": "Fade", "clip": {"curves": [
      {"path": "Glow", "property": "color.a", "keys": [[0, 1], [1, 0]]},
      {"path": "Glow", "property": "color.r", "mode": "constant", "keys": [[0, 1], [0.5, 0]]}
    ]}}]
  })");
  engine.RunFrames(15);
  EXPECT_NEAR(glow.color.a, 0.75f, 1e-4f);
  // With straight-line blending red would be 0.5 here, halfway between its keys at 0 and 0.5 s.
  EXPECT_EQ(glow.color.r, 1.0f) << "a constant curve holds its key until the next";
  EXPECT_EQ(glow.color.g, 0.4f) << "channels no curve keys are left alone";
  EXPECT_EQ(glow.color.b, 0.6f);
  // Now at 0.75 s: alpha has fallen to 0.25, and red has passed its second key.
  engine.RunFrames(30);
  EXPECT_NEAR(glow.color.a, 0.25f, 1e-4f);
  EXPECT_EQ(glow.color.r, 0.0f);

  engine.RunFrames(20);  // past the end: the pose holds
  EXPECT_EQ(glow.color.a, 0.0f);
  // Taken at frame 65, after the clip's end at frame 60, so the final write of the end pose is
  // already counted.
  int writes = glow.writes;
  engine.RunFrames(10);
  EXPECT_EQ(glow.writes, writes) << "a finished clip writes nothing";
}

TEST_F(AnimatorPlayback, ColourKeysTintSpriteRenderers) {
  GameObject& chevron = scene->CreateObject("Chevron");
  // The same colour curve against the real renderer instead of the probe, this time on the
  // animator's own object.
  auto& sprite = chevron.AddComponent<SpriteRenderer>();
  AnimatorOn(chevron, R"({
    "states": [{"name": "Fade", "clip": {"curves": [{"path": "", "property": "color.a", "keys": [[0, 1], [1, 0]]}]}}]
  })");
  engine.RunFrames(30);
  EXPECT_NEAR(sprite.color.a, 0.5f, 1e-4f);
  EXPECT_EQ(sprite.color.r, 1.0f);
}

TEST_F(AnimatorPlayback, TimeScaleZeroFreezesGameTimeAnimatorsButNotUnscaledOnes) {
  const char* slide = R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "states": [
      {"name": "Rest"},
      {"name": "Slide", "clip": {"curves": [{"path": "", "property": "position.x", "keys": [[0, 0], [1, 10]]}]}}
    ],
    "transitions": [{"from": "Rest", "to": "Slide", "conditions": [{"parameter": "Go"}]}]
  })";
  GameObject& board = scene->CreateObject("Board");
  GameObject& menu = scene->CreateObject("Menu");
  Animator& game = AnimatorOn(board, slide);
  Animator& ui = AnimatorOn(menu, slide);
  // Only the menu ignores the time scale. The board keeps the default mode, which makes it the one
  // that freezes.
  ui.updateMode = EAnimatorUpdateMode::UnscaledTime;
  game.SetTrigger("Go");
  ui.SetTrigger("Go");
  // Slide covers 10 units in 1 s, so 0.1 s moves each object by 1.
  engine.RunFrames(6);
  EXPECT_NEAR(board.GetTransform().LocalPosition().x, 1.0f, 1e-4f);

  engine.GetTime().SetTimeScale(0.0f);
  engine.RunFrames(30);
  EXPECT_NEAR(board.GetTransform().LocalPosition().x, 1.0f, 1e-4f);
  // The menu has played through all 36 frames, 0.6 s, while the board kept its value from frame 6.
  EXPECT_NEAR(menu.GetTransform().LocalPosition().x, 6.0f, 1e-4f);

  engine.GetTime().SetTimeScale(1.0f);
  // The board has had 6 + 6 moving frames, 0.2 s in all. If the pause had counted, it would be at
  // 7.
  engine.RunFrames(6);
  EXPECT_NEAR(board.GetTransform().LocalPosition().x, 2.0f, 1e-4f) << "resumes where it stood";
}

TEST_F(AnimatorPlayback, TriggerSetWhilePausedWaitsForTimeToMove) {
  GameObject& platform = scene->CreateObject("Platform");
  // Both children are needed although the test never looks at them: a curve path that finds no
  // object would leave the animator without any state.
  platform.CreateChild("Left");
  platform.CreateChild("Right");
  auto& animator = platform.AddComponent<Animator>();
  animator.UseLibrary(gameAssets);
  animator.controller = "LaunchPlatform";
  engine.GetTime().SetTimeScale(0.0f);
  animator.SetTrigger("Open");
  // The controller loads and enters Closed even though time stands still; the trigger is neither
  // acted on nor lost.
  engine.RunFrames(10);
  EXPECT_TRUE(animator.IsInState("Closed"));
  engine.GetTime().SetTimeScale(1.0f);
  engine.RunFrames(1);
  EXPECT_TRUE(animator.IsInState("Opening"));
}

// The gravity modifier's loop stops while the player holds the piece and goes on after.
TEST_F(AnimatorPlayback, DisablingFreezesAndEnablingResumes) {
  GameObject& modifier = scene->CreateObject("GravityModifier");
  GameObject& arrow = modifier.CreateChild("Arrow");
  Animator& animator = AnimatorOn(modifier, R"({
    "states": [{"name": "Pulse", "loop": true, "clip": {"curves": [
      {"path": "Arrow", "property": "position.y", "keys": [[0, 0], [1, 1]]}]}}]
  })");
  engine.RunFrames(12);
  EXPECT_NEAR(arrow.GetTransform().LocalPosition().y, 0.2f, 1e-4f);
  animator.SetEnabled(false);
  // Half a second that must not count. Had the clip gone on unseen, y would be 0.9 at the end
  // instead of 0.4.
  engine.RunFrames(30);
  EXPECT_NEAR(arrow.GetTransform().LocalPosition().y, 0.2f, 1e-4f);
  animator.SetEnabled(true);
  engine.RunFrames(12);
  EXPECT_NEAR(arrow.GetTransform().LocalPosition().y, 0.4f, 1e-4f);
  EXPECT_TRUE(animator.IsInState("Pulse"));
}

TEST_F(AnimatorPlayback, TimePastAnExitTimeCarriesIntoTheNextState) {
  GameObject& o = scene->CreateObject("Door");
  // The exit time counts in clip lengths, so 1 means one full pass of Wait, which is 0.2 s.
  Animator& animator = AnimatorOn(o, R"({
    "states": [
      {"name": "Wait", "clip": {"length": 0.2}},
      {"name": "Move", "clip": {"curves": [{"path": "", "property": "position.x", "keys": [[0, 0], [1, 1]]}]}}
    ],
    "transitions": [{"from": "Wait", "to": "Move", "exitTime": 1}]
  })");
  engine.Frame(0.25f);  // one long frame: 0.2 s of waiting and 0.05 s of moving
  EXPECT_TRUE(animator.IsInState("Move"));
  EXPECT_NEAR(o.GetTransform().LocalPosition().x, 0.05f, 1e-4f);
}

TEST_F(AnimatorPlayback, TransitionWithDurationFadesFromWhereValuesStood) {
  GameObject& o = scene->CreateObject("Ghost");
  // The fade has to start from this value, since Off has no clip that sets x.
  o.GetTransform().SetLocalPosition({4.0f, 0.0f});
  Animator& animator = AnimatorOn(o, R"({
    "parameters": [{"name": "Show", "type": "bool"}],
    "states": [
      {"name": "Off"},
      {"name": "On", "loop": true, "clip": {"curves": [{"path": "", "property": "position.x", "keys": [[0, 0]]}]}}
    ],
    "transitions": [{"from": "Off", "to": "On", "duration": 0.5, "conditions": [{"parameter": "Show", "is": true}]}]
  })");
  animator.SetBool("Show", true);
  // Halfway through the 0.5 s fade: x has gone from 4 to 2 on its way to the 0 that On keys.
  engine.RunFrames(15);
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_NEAR(o.GetTransform().LocalPosition().x, 2.0f, 1e-3f);
  // Frame 31 is just past the fade's end at frame 30, so x must now equal the key exactly, with no
  // trace of the old value.
  engine.RunFrames(16);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_EQ(o.GetTransform().LocalPosition().x, 0.0f);
}

TEST_F(AnimatorPlayback, PlayJumpsToAStateAndUnknownOnesAreReported) {
  GameObject& o = scene->CreateObject("Panel");
  Animator& animator = AnimatorOn(o, R"({
    "states": [
      {"name": "Idle"},
      {"name": "Rotate", "clip": {"curves": [{"path": "", "property": "rotation", "keys": [[0, 0], [1, 90]]}]}}
    ]
  })");
  engine.RunFrames(5);
  animator.Play("Rotate");
  // Play changes the state at once, without waiting for a frame.
  EXPECT_TRUE(animator.IsInState("Rotate"));
  engine.RunFrames(30);
  // The five frames spent in Idle do not count: Rotate starts from its beginning and turns 45
  // degrees in 0.5 s.
  EXPECT_NEAR(o.GetTransform().LocalRotation(), 45.0f, 0.01f);

  CapturedLog log;
  // An unknown name is logged as an error and leaves the current state running.
  animator.Play("Spin");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Panel: test.json has no state \"Spin\""));
  EXPECT_TRUE(animator.IsInState("Rotate"));
}

TEST_F(AnimatorPlayback, WrongParametersAreWarnedAboutOnceAndIgnored) {
  GameObject& o = scene->CreateObject("Hand");
  Animator& animator = AnimatorOn(o, kHand);
  CapturedLog log;
  // Six wrong calls of two kinds must give two warnings, so repeats are recognised by the mistake
  // and not by the call.
  for (int i = 0; i < 3; ++i) {
    animator.SetTrigger("Tap");
    animator.SetBool("Tapp", true);
  }
  engine.RunFrames(2);
  // Using a bool as a trigger must not set it, otherwise the transition to Tap would have been
  // taken.
  EXPECT_TRUE(animator.IsInState("Hidden"));
  EXPECT_FALSE(animator.GetBool("Tap"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Tap\" is a bool, not a trigger"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no parameter \"Tapp\""));
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(AnimatorHash, IsTheStableNameHash) {
  // The published 32-bit FNV-1a values: identifiers do not change between builds or machines.
  EXPECT_EQ(static_cast<unsigned>(Animator::StringToHash("")), 0x811c9dc5u);
  // The cast compares the raw 32 bits: with its top bit set, this value would be negative as an
  // int.
  EXPECT_EQ(static_cast<unsigned>(Animator::StringToHash("a")), 0xe40c292cu);
  EXPECT_EQ(static_cast<unsigned>(Animator::StringToHash("foobar")), 0xbf9cf968u);
  // Also proves that the hash can be computed at compile time, and that these two trigger names do
  // not collide.
  static_assert(Animator::StringToHash("Open") != Animator::StringToHash("Collided"));
}

}  // namespace
}  // namespace bw::testing
