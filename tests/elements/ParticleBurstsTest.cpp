#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ball/ParticleSystemManager.h"
#include "level-play/LevelHarness.h"
#include "platform/particles/ParticleSystem.h"

namespace bw::test {
namespace {

// The roots of the level that hold particles, and those of them that are active.
std::vector<GameObject*> ParticleRoots(Scene& scene, bool activeOnly) {
  std::vector<GameObject*> roots;
  for (std::size_t i = 0; i < scene.RootCount(); ++i) {
    GameObject* root = scene.Root(i);
    if ((!activeOnly || root->ActiveSelf()) && root->GetComponent<ParticleSystem>()) roots.push_back(root);
  }
  return roots;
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
  ASSERT_TRUE(ParticleRoots(scene, true).empty()) << "nothing bursts before it is asked to";
  // A copy of each burst rests with the level, inactive, so the first burst makes nothing.
  const std::size_t kept = ParticleRoots(scene, false).size();
  ASSERT_GE(kept, 1u);

  manager->BreakableExplosion({1, 2}, {1, 0, 0, 1});
  level.Frames(1);
  std::vector<GameObject*> first = ParticleRoots(scene, true);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(ParticleRoots(scene, false).size(), kept) << "the kept copy plays, no new one";
  EXPECT_EQ(first[0]->GetTransform().Position(), (Vec2{1, 2}));
  auto* particles = first[0]->GetComponent<ParticleSystem>();
  EXPECT_GT(particles->ParticleCount(), 0u) << "the burst plays";
  EXPECT_EQ(particles->GetColor(), (Color{1, 0, 0, 1}));

  manager->BreakableExplosion({-1, 3}, {0, 0, 1, 1});  // while the first still plays
  level.Frames(1);
  std::vector<GameObject*> two = ParticleRoots(scene, true);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(ParticleRoots(scene, false).size(), kept + 1) << "two at once are two copies";
  EXPECT_GT(two[1]->GetComponent<Renderer>()->CreationOrder(),
            two[0]->GetComponent<Renderer>()->CreationOrder());

  level.Frames(60);  // longer than the particles live
  EXPECT_TRUE(ParticleRoots(scene, true).empty()) << "a burst ends with its particles";

  const std::uint64_t before = two[1]->GetComponent<Renderer>()->CreationOrder();
  manager->BreakableExplosion({2, 5}, {0, 1, 0, 1});
  level.Frames(1);
  std::vector<GameObject*> again = ParticleRoots(scene, true);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(ParticleRoots(scene, false).size(), kept + 1) << "a kept copy plays, no new one";
  EXPECT_EQ(again[0]->GetTransform().Position(), (Vec2{2, 5}));
  EXPECT_EQ(again[0]->GetComponent<ParticleSystem>()->GetColor(), (Color{0, 1, 0, 1})) << "in the new colour";
  EXPECT_GT(again[0]->GetComponent<ParticleSystem>()->ParticleCount(), 0u) << "from its start again";
  EXPECT_GT(again[0]->GetComponent<Renderer>()->CreationOrder(), before)
      << "drawn over what was made before it, as a new copy would be";
}

}  // namespace
}  // namespace bw::test
