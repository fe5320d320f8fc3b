#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ball/ParticleSystemManager.h"
#include "level-play/LevelHarness.h"
#include "platform/particles/ParticleSystem.h"

namespace bw::test {
namespace {

// The live bursts at the root of the level: active roots with particles placed after `from`.
std::vector<GameObject*> LiveBursts(Scene& scene, std::size_t from) {
  std::vector<GameObject*> bursts;
  for (std::size_t i = from; i < scene.RootCount(); ++i) {
    GameObject* root = scene.Root(i);
    if (root->ActiveSelf() && root->GetComponent<ParticleSystem>()) bursts.push_back(root);
  }
  return bursts;
}

// A burst plays where it is asked to, lives as long as its particles, and its copy serves the
// next burst of its kind instead of a new one; two at once are two copies.
TEST(ParticleBursts, ACopyWhoseParticlesDiedPlaysTheNextBurst) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", ""));
  Scene& scene = *level.app->GetEngine().ActiveScene();
  GameObject* ballSystem = scene.Find("Shell/BallSystem");
  ASSERT_NE(ballSystem, nullptr);
  auto* manager = ballSystem->GetComponent<ParticleSystemManager>();
  ASSERT_NE(manager, nullptr);
  level.Frames(2);
  const std::size_t rootsBefore = scene.RootCount();

  manager->BreakableExplosion({1, 2}, {1, 0, 0, 1});
  level.Frames(1);
  std::vector<GameObject*> first = LiveBursts(scene, rootsBefore);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]->GetTransform().Position(), (Vec2{1, 2}));
  auto* particles = first[0]->GetComponent<ParticleSystem>();
  EXPECT_GT(particles->ParticleCount(), 0u) << "the burst plays";
  EXPECT_EQ(particles->GetColor(), (Color{1, 0, 0, 1}));

  manager->BreakableExplosion({-1, 3}, {0, 0, 1, 1});  // while the first still plays
  level.Frames(1);
  EXPECT_EQ(LiveBursts(scene, rootsBefore).size(), 2u);

  level.Frames(60);  // longer than the particles live
  EXPECT_TRUE(LiveBursts(scene, rootsBefore).empty()) << "a burst ends with its particles";
  const std::size_t rootsAfterTwo = scene.RootCount();
  EXPECT_EQ(rootsAfterTwo, rootsBefore + 2);

  manager->BreakableExplosion({2, 5}, {0, 1, 0, 1});
  level.Frames(1);
  std::vector<GameObject*> again = LiveBursts(scene, rootsBefore);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(scene.RootCount(), rootsAfterTwo) << "a kept copy plays, no new one";
  EXPECT_EQ(again[0]->GetTransform().Position(), (Vec2{2, 5}));
  EXPECT_EQ(again[0]->GetComponent<ParticleSystem>()->GetColor(), (Color{0, 1, 0, 1})) << "in the new colour";
  EXPECT_GT(again[0]->GetComponent<ParticleSystem>()->ParticleCount(), 0u) << "from its start again";
}

}  // namespace
}  // namespace bw::test
