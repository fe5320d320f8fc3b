/*
 * Plays sequences against a hand-driven clock and compares values, callback order and handle state
 * at chosen times. Drive makes a tween on a local float, the test hands it to a Sequence, and
 * tweens.Update(scaled, unscaled) advances the shared TweenManager. A sequence must be built
 * before the first update that runs it, because later changes are refused. Floats and event lists
 * are captured by reference, so they have to live as long as something may still call back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"

namespace bw {
namespace {

using ::testing::ElementsAre;

class SequenceTest : public ::testing::Test {
 protected:
  // The ease stays at the default out-quad unless the caller sets one, so half of the duration
  // gives three quarters of the distance.
  Tween Drive(float& v, float end, float duration) {
    return tweens.To([&v] { return v; }, [&v](float x) { v = x; }, end, duration);
  }

  TweenManager tweens;
};

TEST_F(SequenceTest, AppendedTweensPlayInTurnAndInsertedOnesAtTheirTime) {
  // A splash: fade in over 1.5 s, then down to 0.3 over 0.7 s; meanwhile, from 0, shrink to 0.6
  // over 2.2 s; at the end, go on.
  float alpha = 0.0f;
  float scale = 1.0f;
  int goOn = 0;
  Sequence splash = tweens.NewSequence();
  splash.Append(Drive(alpha, 1.0f, 1.5f))
      .Append(Drive(alpha, 0.3f, 0.7f))
      .Insert(0.0f, Drive(scale, 0.6f, 2.2f).SetEase(EEase::Linear))
      .AppendCallback([&] { ++goOn; });
  // 1.5 + 0.7 = 2.2; the inserted tween ends at the same moment and the callback takes no time.
  EXPECT_NEAR(splash.Duration(), 2.2f, 1e-6f);

  tweens.Update(0.75f, 0.75f);
  EXPECT_NEAR(alpha, 0.75f, 1e-5f);  // out-quad halfway
  EXPECT_NEAR(scale, 1.0f - 0.4f * 0.75f / 2.2f, 1e-5f);
  tweens.Update(0.75f, 0.75f);
  EXPECT_NEAR(alpha, 1.0f, 1e-5f);
  // The second fade starts from where the first left the image, read when its turn came.
  tweens.Update(0.35f, 0.35f);
  EXPECT_NEAR(alpha, 1.0f - 0.7f * 0.75f, 1e-5f);
  // Now at 1.5 + 0.35 + 0.34 = 2.19 s, just short of the end, so the closing callback must still
  // wait.
  tweens.Update(0.34f, 0.34f);
  EXPECT_EQ(goOn, 0);
  tweens.Update(0.01f, 0.01f);
  EXPECT_EQ(goOn, 1);
  EXPECT_NEAR(alpha, 0.3f, 1e-5f);
  EXPECT_NEAR(scale, 0.6f, 1e-5f);
  EXPECT_FALSE(splash.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, JoinPlaysAlongsideTheItemAddedLast) {
  float a = 0, b = 0, c = 0;
  std::vector<std::string> events;
  Sequence s = tweens.NewSequence();
  s.Append(Drive(a, 1.0f, 1.0f))
      .Append(Drive(b, 1.0f, 1.0f))
      .Join(Drive(c, 1.0f, 0.5f).OnStart([&] { events.push_back("c start"); }).OnComplete([&] {
        events.push_back("c complete");
      }))
      .AppendInterval(0.5f)
      .OnComplete([&] { events.push_back("sequence complete"); });
  // 1 + 1 + 0.5: c runs from 1.0 to 1.5 beside b, so it adds nothing to the length.
  EXPECT_NEAR(s.Duration(), 2.5f, 1e-6f);
  tweens.Update(0.9f, 0.9f);
  EXPECT_TRUE(events.empty());
  EXPECT_FLOAT_EQ(c, 0.0f);
  tweens.Update(0.6f, 0.6f);  // 1.5: b halfway, c done
  EXPECT_THAT(events, ElementsAre("c start", "c complete"));
  EXPECT_FLOAT_EQ(c, 1.0f);
  EXPECT_NEAR(b, 0.75f, 1e-5f);
  tweens.Update(0.9f, 0.9f);  // 2.4: inside the trailing interval
  EXPECT_THAT(events, ElementsAre("c start", "c complete"));
  tweens.Update(0.1f, 0.1f);
  EXPECT_THAT(events, ElementsAre("c start", "c complete", "sequence complete"));
}

TEST_F(SequenceTest, UnscaledSequenceSlidesWhileThePauseHoldsGameTime) {
  float top = 0, bottom = 0;
  Sequence slide = tweens.NewSequence();
  slide.Append(Drive(top, 100.0f, 0.5f)).Join(Drive(bottom, -100.0f, 0.5f));
  slide.SetUpdate(true);
  // Five frames with game time at 0 and 0.1 s of real time cover the 0.5 s; SetUpdate(true)
  // selects the second argument.
  for (int i = 0; i < 5; ++i) tweens.Update(0.0f, 0.1f);
  EXPECT_FLOAT_EQ(top, 100.0f);
  EXPECT_FLOAT_EQ(bottom, -100.0f);
  EXPECT_FALSE(slide.IsActive());
}

TEST_F(SequenceTest, KillingASequenceEndsTheTweensInsideIt) {
  for (bool complete : {false, true}) {
    float a = 0, b = 0;
    std::vector<std::string> events;
    Tween inner = Drive(b, 1.0f, 1.0f).OnComplete([&] { events.push_back("b complete"); }).OnKill([&] {
      events.push_back("b kill");
    });
    Sequence s = tweens.NewSequence();
    s.Append(Drive(a, 1.0f, 1.0f)).Append(inner).AppendCallback([&] { events.push_back("callback"); });
    tweens.Update(0.5f, 0.5f);
    {
      CapturedLog log;
      inner.Kill();  // belongs to the sequence now
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "inside a sequence"));
      EXPECT_TRUE(inner.IsActive());
    }
    // b has not begun at 0.5 s. A plain kill leaves both floats where they stand, though b still
    // reports its kill; a completing kill first runs the rest of the timeline, so b's completion
    // and the callback come before that report.
    s.Kill(complete);
    EXPECT_FALSE(inner.IsActive());
    tweens.Update(5.0f, 5.0f);
    if (complete) {
      EXPECT_FLOAT_EQ(a, 1.0f);
      EXPECT_FLOAT_EQ(b, 1.0f);
      EXPECT_THAT(events, ElementsAre("b complete", "callback", "b kill"));
    } else {
      EXPECT_NEAR(a, 0.75f, 1e-5f);
      EXPECT_FLOAT_EQ(b, 0.0f);
      EXPECT_THAT(events, ElementsAre("b kill"));
    }
  }
}

TEST_F(SequenceTest, LoopingSequencesReplayTheirTweens) {
  // Restart replays from 0, so 2.5 s is timeline position 0.5: x 0.5, y back at 0. Yoyo runs the
  // second pass backwards, so 2.5 s is position 1.5 (x 1, y 0.5) and 3.25 s is position 0.75 (x
  // 0.75, y 0).
  struct Case {
    ELoopType type;
    float x2_5, y2_5;    // 0.5 s into the second pass
    float x3_25, y3_25;  // 1.25 s into the second pass
    float xEnd, yEnd;
    int calls;  // callbacks at the start and the end of the timeline run on forward passes only
  };
  // One pass: x 0 -> 1 over the first second, then y 0 -> 1 over the next.
  for (Case c : {Case{ELoopType::Restart, 0.5f, 0.0f, 1.0f, 0.25f, 1.0f, 1.0f, 4},
                 Case{ELoopType::Yoyo, 1.0f, 0.5f, 0.75f, 0.0f, 0.0f, 0.0f, 2}}) {
    float x = 0, y = 0;
    int calls = 0;
    Sequence s = tweens.NewSequence();
    s.Append(Drive(x, 1.0f, 1.0f).SetEase(EEase::Linear))
        .Append(Drive(y, 1.0f, 1.0f).SetEase(EEase::Linear))
        .InsertCallback(0.0f, [&] { ++calls; })
        .AppendCallback([&] { ++calls; });
    s.SetLoops(2, c.type);
    tweens.Update(1.5f, 1.5f);
    ASSERT_FLOAT_EQ(x, 1.0f);
    ASSERT_NEAR(y, 0.5f, 1e-5f);
    tweens.Update(1.0f, 1.0f);
    EXPECT_NEAR(x, c.x2_5, 1e-5f) << "loop type " << static_cast<int>(c.type);
    EXPECT_NEAR(y, c.y2_5, 1e-5f) << "loop type " << static_cast<int>(c.type);
    tweens.Update(0.75f, 0.75f);
    EXPECT_NEAR(x, c.x3_25, 1e-5f) << "loop type " << static_cast<int>(c.type);
    EXPECT_NEAR(y, c.y3_25, 1e-5f) << "loop type " << static_cast<int>(c.type);
    tweens.Update(0.75f, 0.75f);
    EXPECT_NEAR(x, c.xEnd, 1e-5f) << "loop type " << static_cast<int>(c.type);
    EXPECT_NEAR(y, c.yEnd, 1e-5f) << "loop type " << static_cast<int>(c.type);
    EXPECT_FALSE(s.IsActive());
    // Two callbacks over two forward passes make 4 for Restart; Yoyo has one forward pass, hence
    // 2.
    EXPECT_EQ(calls, c.calls) << "loop type " << static_cast<int>(c.type);
  }
}

TEST_F(SequenceTest, ASequenceIsFixedOnceItRunsAndTakesOnlyFreshTweens) {
  float a = 0, b = 0;
  Tween used = Drive(a, 1.0f, 1.0f);
  tweens.Update(0.1f, 0.1f);
  Sequence s = tweens.NewSequence();
  CapturedLog log;
  // Already 0.1 s into its run, so the sequence refuses it and stays empty, with a duration of 0.
  s.Append(used);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "fresh tween"));
  EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
  s.Append(Drive(b, 1.0f, 1.0f));
  // This update starts the sequence; the interval offered after it is refused and the length stays
  // 1.0.
  tweens.Update(0.1f, 0.1f);
  s.AppendInterval(3.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot change"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
}

TEST_F(SequenceTest, ATweenWithADeadTargetDropsOutAndTheRestPlaysOn) {
  Lifetime piece;
  float a = 0, b = 0;
  int sets = 0;
  Sequence s = tweens.NewSequence();
  s.Append(tweens.To([] { return 0.0f; }, [&](float) { ++sets; }, 1.0f, 1.0f).SetTarget(piece.Watch()))
      .Join(Drive(a, 1.0f, 1.0f))
      .Append(Drive(b, 1.0f, 1.0f));
  tweens.Update(0.5f, 0.5f);
  const int setsBefore = sets;
  piece.End();
  // Goes from 0.5 s to past the 2 s end in one step: the dead tween is skipped, while a finishes
  // and b plays through its whole second.
  tweens.Update(2.0f, 2.0f);
  EXPECT_EQ(sets, setsBefore);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 1.0f);
}

}  // namespace
}  // namespace bw
