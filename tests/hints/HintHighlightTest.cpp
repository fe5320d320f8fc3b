/*
 * Loses run after run in one level and watches the shell's hint button, to check that it pulses
 * after the sixth loss only and then returns to rest. The losses add up within a single harness,
 * so the order of the calls decides which run each look belongs to.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../level-play/LevelHarness.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiImage.h"

namespace bw::test {
namespace {

// The shell's hint button after each lost run: what a player sees of it over the next second
// and a bit.
struct Look {
  bool pulsed = false;
  // Starts below any real scale, so a result of 1 must come from a sampled frame.
  float largestScale = 0.0f;
  float brightestGlow = 0.0f;
};

TEST(HintHighlight, TheShellsHintButtonPulsesForASecondAfterTheSixthLostRunThenRests) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", "", 30));
  level.Frames(2);
  Scene& scene = *level.app->GetEngine().ActiveScene();
  GameObject* button = scene.Find("Shell/Canvas/SafeArea/HintButton");
  ASSERT_NE(button, nullptr);
  auto* animator = button->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_TRUE(animator->Ready()) << animator->Error();
  GameObject* icon = scene.Find("Shell/Canvas/SafeArea/HintButton/Icon");
  auto* glow = scene.Find("Shell/Canvas/SafeArea/HintButton/Glow")->GetComponent<UiImage>();

  // Each call loses one more run, then samples 75 frames, or 1.25 s. Keeping the maximum of every
  // frame catches a peak that a single look at the end would miss.
  auto loseAndWatch = [&] {
    level.game->ObstacleHit();
    Look look;
    for (int frame = 0; frame < 75; ++frame) {
      level.Frames(1);
      look.pulsed |= animator->IsInState("Pulse");
      look.largestScale = std::max(look.largestScale, button->GetTransform().LocalScale().x);
      look.brightestGlow = std::max(look.brightestGlow, glow->color.a);
    }
    return look;
  };
  // Reads the live state instead of a Look, so it must run before the next loss. The 75 frames
  // outlast the one-second pulse, which leaves time for scale, tilt and glow to settle.
  auto expectAtRest = [&](const char* when) {
    EXPECT_TRUE(animator->IsInState("Rest")) << when;
    EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 1.0f) << when;
    EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().y, 1.0f) << when;
    EXPECT_FLOAT_EQ(icon->GetTransform().LocalRotation(), 0.0f) << when;
    EXPECT_FLOAT_EQ(glow->color.a, 0.0f) << when;
    EXPECT_FLOAT_EQ(glow->GetTransform().LocalScale().x, 1.0f) << when;
  };

  for (int run = 1; run <= 5; ++run) {
    Look look = loseAndWatch();
    EXPECT_FALSE(look.pulsed) << "lost run " << run;
    EXPECT_FLOAT_EQ(look.largestScale, 1.0f) << "lost run " << run;
    EXPECT_FLOAT_EQ(look.brightestGlow, 0.0f) << "lost run " << run;
  }
  Look sixth = loseAndWatch();
  EXPECT_TRUE(sixth.pulsed);
  EXPECT_GT(sixth.largestScale, 1.15f) << "a pulse a player notices";
  EXPECT_GT(sixth.brightestGlow, 0.8f) << "rings ripple out of it";
  expectAtRest("a second and a bit after the sixth lost run");

  // One loss past the sixth shows that the pulse belongs to that count alone and does not repeat
  // on the next.
  EXPECT_FALSE(loseAndWatch().pulsed) << "the seventh lost run";
}

}  // namespace
}  // namespace bw::test
