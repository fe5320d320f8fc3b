/*
 * Runs single tweens on a TweenManager stepped by hand and checks values, callback order and what
 * a handle does after its tween ends. FloatTo ties a tween to the fixture's value, and
 * Update(scaled, unscaled) moves it: the getter is read when the tween starts, then the setter
 * gets the eased results. Several tests reuse value and reset it between cases. The last test
 * leaves the fixture and goes through the static Tweens shortcuts, which depend on a manager being
 * installed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/tween/Tweens.h"

namespace bw {
namespace {

using ::testing::ElementsAre;

class TweenTest : public ::testing::Test {
 protected:
  Tween FloatTo(float end, float duration) {
    return tweens.To([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }

  TweenManager tweens;
  float value = 0.0f;
};

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  FloatTo(1.0f, 1.0f);
  tweens.Update(0.25f, 0.25f);
  // Out-quad a quarter of the way: 1 - 0.75² = 0.4375.
  EXPECT_NEAR(value, 0.4375f, 1e-5f);
  tweens.Update(0.25f, 0.25f);
  EXPECT_NEAR(value, 0.75f, 1e-5f);

  float linear = 0.0f;
  tweens.To([&] { return linear; }, [&](float v) { linear = v; }, 1.0f, 1.0f).SetEase(EEase::Linear);
  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(linear, 0.5f, 1e-5f);
}

TEST_F(TweenTest, StartsAfterItsDelayFromTheValueAtThatMoment) {
  std::vector<std::string> events;
  // The callback records value as it stands, so start@1 shows two things: the wait left it alone,
  // and OnStart runs before the first set. The run is then from 1 to 2, and 0.1 s into it gives
  // 1.1.
  Tween t = FloatTo(2.0f, 1.0f).SetEase(EEase::Linear).SetDelay(0.5f).OnStart([&] {
    events.push_back("start@" + std::to_string(value));
  });
  value = 1.0f;  // moved by something else while the tween waits
  tweens.Update(0.3f, 0.3f);
  EXPECT_TRUE(events.empty());
  EXPECT_FLOAT_EQ(value, 1.0f);
  tweens.Update(0.3f, 0.3f);  // 0.1 s past the delay
  EXPECT_THAT(events, ElementsAre("start@1.000000"));
  EXPECT_NEAR(value, 1.1f, 1e-5f);
  EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenTest, CallbacksRunInTheirOrderAndTheHandleOutlivesTheTween) {
  std::vector<std::string> events;
  Tween t = FloatTo(1.0f, 0.2f)
                .OnStart([&] { events.push_back("start"); })
                .OnUpdate([&] { events.push_back("update"); })
                .OnComplete([&] { events.push_back("complete"); })
                .OnKill([&] { events.push_back("kill"); });
  for (int i = 0; i < 4; ++i) tweens.Update(0.1f, 0.1f);
  EXPECT_THAT(events, ElementsAre("start", "update", "update", "complete", "kill"));
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);

  // A new tween reuses the pooled record; the old handle must not reach it.
  Tween next = FloatTo(5.0f, 1.0f);
  t.Kill();
  t.Complete();
  EXPECT_TRUE(next.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
  struct Case {
    bool complete;
    float expectedValue;
    std::vector<std::string> expectedEvents;
  };
  // Half of an out-quad run from 0 to 1 is 0.75, where a plain kill leaves it; a completing one
  // sets 1 and reports completion before the kill.
  const std::vector<Case> cases = {
      {false, 0.75f, {"kill"}},
      {true, 1.0f, {"complete", "kill"}},
  };
  for (const Case& c : cases) {
    value = 0.0f;
    std::vector<std::string> events;
    Tween t = FloatTo(1.0f, 1.0f).OnComplete([&] { events.push_back("complete"); }).OnKill([&] {
      events.push_back("kill");
    });
    tweens.Update(0.5f, 0.5f);
    t.Kill(c.complete);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, c.expectedValue) << "complete=" << c.complete;
    EXPECT_EQ(events, c.expectedEvents) << "complete=" << c.complete;
    EXPECT_FALSE(t.IsActive());
  }

  // Completing one that has not started yet reads its start, then lands on the end.
  value = 3.0f;
  std::vector<std::string> events;
  Tween waiting = FloatTo(1.0f, 1.0f).SetDelay(5.0f).OnStart([&] { events.push_back("start"); });
  waiting.Complete();
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_THAT(events, ElementsAre("start"));

  // An endless loop completes at the end of its current pass.
  value = 0.0f;
  Tween endless = FloatTo(1.0f, 1.0f).SetEase(EEase::Linear).SetLoops(-1, ELoopType::Incremental);
  tweens.Update(2.5f, 2.5f);
  // At 2.5 s the third pass is going from 2 to 3, so completing lands on 3.
  endless.Complete();
  EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenTest, UnscaledTweensMoveWhileThePauseHoldsTheRest) {
  float slide = 0.0f;
  tweens.To([&] { return slide; }, [&](float v) { slide = v; }, 1.0f, 1.0f)
      .SetEase(EEase::Linear)
      .SetUpdate(true);
  FloatTo(1.0f, 1.0f).SetEase(EEase::Linear);
  // Only the unscaled clock runs here, 5 × 0.1 s, so slide reaches 0.5 while value holds.
  for (int i = 0; i < 5; ++i) tweens.Update(0.0f, 0.1f);
  EXPECT_NEAR(slide, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(value, 0.0f);
  tweens.Update(0.25f, 0.25f);
  EXPECT_NEAR(slide, 0.75f, 1e-5f);
  EXPECT_NEAR(value, 0.25f, 1e-5f);
}

TEST_F(TweenTest, ATweenWhoseTargetDiedStopsSilently) {
  auto object = std::make_unique<Lifetime>();
  int sets = 0;
  std::vector<std::string> events;
  Tween t = tweens.To([] { return 0.0f; }, [&](float) { ++sets; }, 1.0f, 1.0f)
                .SetTarget(object->Watch())
                .OnUpdate([&] { events.push_back("update"); })
                .OnComplete([&] { events.push_back("complete"); })
                .OnKill([&] { events.push_back("kill"); });
  tweens.Update(0.5f, 0.5f);
  EXPECT_EQ(sets, 1);
  // Destroying the Lifetime makes the handle inactive at once, before the next update. From then
  // on the setter, OnComplete and OnKill stay silent, so clean-up that must happen cannot rely on
  // OnKill.
  object.reset();
  EXPECT_FALSE(t.IsActive());
  tweens.Update(0.5f, 0.5f);
  t.Complete();
  EXPECT_EQ(sets, 1);
  EXPECT_THAT(events, ElementsAre("update"));
  EXPECT_EQ(tweens.ActiveCount(), 0u);

  // Destroyed by its own start callback: the setter is never reached.
  Lifetime other;
  int otherSets = 0;
  // The target is alive when the update reaches the tween and ends inside OnStart, so it has to be
  // checked again between that callback and the first set.
  tweens.To([] { return 0.0f; }, [&](float) { ++otherSets; }, 1.0f, 1.0f)
      .SetTarget(other.Watch())
      .OnStart([&] { other.End(); });
  tweens.Update(0.1f, 0.1f);
  EXPECT_EQ(otherSets, 0);
}

// Results are not wrapped: 350 to 10 ends at 370 and 10 to 350 at -10, so setters receive angles
// outside 0 to 360. ShortWay takes 45 to -180, a difference of -225, as the equivalent +135. Add
// treats the angle as an offset: 30 - 90 = -60.
TEST_F(TweenTest, RotationsReadTheirAngleByMode) {
  struct Case {
    float from;
    float angle;
    ERotateMode mode;
    float halfway;
    float end;
  };
  for (Case c : {
           Case{350, 10, ERotateMode::ShortWay, 360, 370},     // +20 through 0, not -340
           Case{10, 350, ERotateMode::ShortWay, 0, -10},       // -20
           Case{45, -180, ERotateMode::ShortWay, 112.5, 180},  // +135, counter-clockwise
           Case{0, 720, ERotateMode::Beyond360, 360, 720},     // two whole turns
           Case{30, -90, ERotateMode::Add, -15, -60},
       }) {
    float angle = c.from;
    Tween t = tweens.Rotate([&] { return angle; }, [&](float a) { angle = a; }, c.angle, 1.0f, c.mode)
                  .SetEase(EEase::Linear);
    tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(angle, c.halfway, 1e-3f) << c.from << " -> " << c.angle;
    tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(angle, c.end, 1e-3f) << c.from << " -> " << c.angle;
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, LoopTypesReplayEachPassDifferently) {
  struct Case {
    ELoopType type;
    int loops;
    float at1_5;
    float atEnd;
  };
  // At 1.5 s the second pass is half done: Restart is again at 0.5, Yoyo has come back from 1 to
  // 0.5, Incremental has 1 + 0.5.
  for (Case c : {Case{ELoopType::Restart, 3, 0.5f, 1.0f}, Case{ELoopType::Yoyo, 2, 0.5f, 0.0f},
                 Case{ELoopType::Incremental, 3, 1.5f, 3.0f}}) {
    value = 0.0f;
    Tween t = FloatTo(1.0f, 1.0f).SetEase(EEase::Linear).SetLoops(c.loops, c.type);
    tweens.Update(1.5f, 1.5f);
    EXPECT_NEAR(value, c.at1_5, 1e-5f) << "loop type " << static_cast<int>(c.type);
    // Steps far past the end, which must not overshoot: two Yoyo passes finish at the start, 0,
    // and three Incremental ones at 3.
    tweens.Update(5.0f, 5.0f);
    EXPECT_NEAR(value, c.atEnd, 1e-5f) << "loop type " << static_cast<int>(c.type);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, IncrementalRotationSpinsSteadilyForever) {
  // An element placed at 45 degrees aiming at -180 turns +135 per second, counter-clockwise.
  float angle = 45.0f;
  std::vector<float> seen;
  tweens
      .Rotate([&] { return angle; }, [&](float a) { angle = a; }, math::DeltaAngle(45.0f, -180.0f), 1.0f,
              ERotateMode::Add)
      .SetEase(EEase::Linear)
      .SetLoops(-1, ELoopType::Incremental);
  const float step = 1.0f / 60.0f;
  float previous = angle;
  for (int frame = 1; frame <= 60 * 60; ++frame) {
    tweens.Update(step, step);
    // 2.25 degrees a frame. DeltaAngle compares directions, so a jerk between passes would fail
    // here while whole turns make no difference.
    EXPECT_NEAR(math::DeltaAngle(previous, angle), 135.0f * step, 1e-2f) << "frame " << frame;
    previous = angle;
  }
  // After 60 passes the angle is 45 + 8100 = 8145, or 225 within one turn; the wider tolerance
  // leaves room for rounding summed over 3600 frames.
  EXPECT_NEAR(math::DeltaAngle(angle, math::WrapAngle(45.0f + 135.0f * 60.0f)), 0.0f, 0.05f);
  EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeedAtTheStart) {
  Vec2 platform{0, 0};
  bool done = false;
  Tween t = tweens.To([&] { return platform; }, [&](Vec2 p) { platform = p; }, Vec2{6, 8}, 2.0f)
                .SetSpeedBased()
                .SetEase(EEase::Linear)
                .OnComplete([&] { done = true; });
  platform = {3, 4};  // where it is when it starts decides the distance: 5 units at 2 per second
  tweens.Update(0.5f, 0.5f);
  // Measured at creation, from (0, 0), it would have been 10 units and 5 s.
  EXPECT_NEAR(t.Duration(), 2.5f, 1e-5f);
  EXPECT_NEAR(platform.x, 3.6f, 1e-4f);
  EXPECT_NEAR(platform.y, 4.8f, 1e-4f);
  tweens.Update(1.9f, 1.9f);
  EXPECT_FALSE(done);
  tweens.Update(0.1f, 0.1f);
  EXPECT_TRUE(done);
  EXPECT_EQ(platform, (Vec2{6, 8}));
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensSafely) {
  std::vector<std::string> events;
  float second = 0.0f;
  // Declared first because the lambda captures it by reference; the callback runs during Update,
  // after the assignment.
  Tween self;
  self = FloatTo(1.0f, 1.0f).OnUpdate([&] {
    events.push_back("update");
    // Ends the tween from inside its own update. The completing kill after it must find nothing to
    // do, so kill is recorded once.
    self.Kill();
    self.Kill(true);
  });
  self.OnKill([&] {
    events.push_back("kill");
    // Started from a callback during the update: it first moves next frame.
    tweens.To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f)
        .SetEase(EEase::Linear)
        .OnComplete([&] { events.push_back("second complete"); })
        .OnKill([&] { self.Kill(); });
  });
  tweens.Update(0.5f, 0.5f);
  EXPECT_THAT(events, ElementsAre("update", "kill"));
  EXPECT_FLOAT_EQ(second, 0.0f);
  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(second, 0.5f, 1e-5f);
  tweens.Update(0.5f, 0.5f);
  EXPECT_THAT(events, ElementsAre("update", "kill", "second complete"));

  // Killing or completing itself from its own completion changes nothing: it is ending already.
  int ownKills = 0;
  Tween ending;
  ending = FloatTo(1.0f, 0.1f).OnComplete([&] {
    ending.Kill(true);
    ending.Kill();
  });
  ending.OnKill([&] { ++ownKills; });
  tweens.Update(0.2f, 0.2f);
  EXPECT_EQ(ownKills, 1);

  // Killing everything from inside a callback ends every tween once.
  int kills = 0;
  for (int i = 0; i < 3; ++i) FloatTo(1.0f, 1.0f).OnKill([&] { ++kills; });
  // The tween calling KillAll is itself completing, and the manager is in the middle of its
  // update. The three others report one kill apiece, and none is left afterwards.
  FloatTo(1.0f, 0.1f).OnComplete([&] { tweens.KillAll(); });
  tweens.Update(0.2f, 0.2f);
  EXPECT_EQ(kills, 3);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, CountersAndColoursTweenToo) {
  int tries = 0;
  Color color = Color::White().WithAlpha(0.0f);
  tweens.To([&] { return tries; }, [&](int v) { tries = v; }, 3, 1.0f).SetEase(EEase::Linear);
  tweens.To([&] { return color; }, [&](Color c) { color = c; }, Color::White().WithAlpha(0.4f), 1.0f)
      .SetEase(EEase::Linear);
  tweens.Update(0.6f, 0.6f);
  // Rounding matters here: truncating 1.8 would show 1.
  EXPECT_EQ(tries, 2);  // 1.8 shown as a whole count
  EXPECT_NEAR(color.a, 0.24f, 1e-5f);
  EXPECT_FLOAT_EQ(color.r, 1.0f);
}

TEST(Tweens, ShortcutsUseTheInstalledManager) {
  float v = 0.0f;
  {
    CapturedLog log;
    // No manager is installed yet: the shortcut logs an error and returns an inactive handle.
    Tween orphan = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No tween manager"));
  }
  TweenManager manager;
  TweenManager::SetCurrent(&manager);
  Tweens::To<Vec2>([] { return Vec2{}; }, [&](Vec2 p) { v = p.x; }, {2, 0}, 1.0f).SetEase(EEase::Linear);
  manager.Update(0.5f, 0.5f);
  EXPECT_NEAR(v, 1.0f, 1e-5f);
  // Must come before manager leaves scope, or the installed pointer would refer to a destroyed
  // object.
  TweenManager::SetCurrent(nullptr);
}

}  // namespace
}  // namespace bw
