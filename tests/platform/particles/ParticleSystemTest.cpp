/*
 * Steps particle systems a counted number of frames and checks what they emit, how the particles
 * age and move, and what they hand over for drawing. The Emitter fixture runs an engine with a
 * RenderSystem that has no backend, so drawing is checked through its list of draw items and not
 * through pixels. Tests usually get a silent system from Add, set its fields and call Play before
 * the first frame. A frame lasts a sixtieth of a second, so frame counts stand for exact times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Engine.h"

namespace bw {
namespace {

std::shared_ptr<const Sprite> Plain(const char* name, Rgba8 pixel) {
  auto image = std::make_shared<Image>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) image->Set(x, y, pixel);
  return std::make_shared<const Sprite>(name, image);
}

/// A started scene with a camera at the origin and an emitter at (1, 2), drawn headless.
struct Emitter : ::testing::Test {
  // The engine comes before the render system, which is constructed from it.
  Engine engine;
  RenderSystem render{engine};
  Scene* scene = nullptr;
  GameObject* object = nullptr;

  void SetUp() override {
    scene = &engine.SetActiveScene(std::make_unique<Scene>("Particles"));
    GameObject& cameraObject = scene->CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>();
    scene->StartScene();
  }

  /// A system that only plays when told, so each test sets it up first.
  ParticleSystem& Add(Vec2 position = {1, 2}) {
    // object points to the newest emitter only. Tests with several systems keep the returned
    // references.
    object = &scene->CreateObject("Burst");
    object->GetTransform().SetLocalPosition(position);
    auto& system = object->AddComponent<ParticleSystem>();
    system.playOnAwake = false;
    return system;
  }

  // Copies the positions, so a result can be kept and compared after further frames have moved the
  // particles.
  std::vector<Vec2> Positions(const ParticleSystem& system) const {
    std::vector<Vec2> out;
    for (const auto& p : system.Particles()) out.push_back(p.position);
    return out;
  }
};

TEST_F(Emitter, BurstsComeOutAtTheirTimeWithinTheDurationAndTheCap) {
  auto& system = Add();
  system.duration = 1.0f;
  system.startLifetime = 5.0f;
  // The second burst falls between two frames, after frame 18 (0.3 s) and before frame 19 (0.317
  // s). The third lies past the duration of 1 s.
  system.bursts = {{0.0f, 5}, {0.31f, 7}, {1.5f, 100}};
  system.Play();

  EXPECT_EQ(system.ParticleCount(), 0u) << "nothing comes out before a frame runs";
  engine.RunFrames(1);
  EXPECT_EQ(system.ParticleCount(), 5u);
  engine.RunFrames(17);  // 0.3 s
  EXPECT_EQ(system.ParticleCount(), 5u);
  engine.RunFrames(1);  // 0.317 s
  EXPECT_EQ(system.ParticleCount(), 12u);
  engine.RunFrames(120);  // the burst after the duration never comes
  EXPECT_EQ(system.ParticleCount(), 12u);
  EXPECT_FALSE(system.IsPlaying());
  // Emission is over, but the particles live for 5 s, so the system still counts as alive.
  EXPECT_TRUE(system.IsAlive());

  system.maxParticles = 8;
  system.Play();
  // Twenty frames are 0.33 s, so both bursts are due. Uncapped they would give 5 + 7 = 12 again;
  // the cap lets only 3 of the second burst through.
  engine.RunFrames(20);
  EXPECT_EQ(system.ParticleCount(), 8u) << "storage holds maxParticles, no more";
}

TEST_F(Emitter, RateOverTimeSpreadsParticlesOverTheDuration) {
  auto& system = Add();
  system.duration = 1.0f;
  system.startLifetime = 5.0f;
  system.rateOverTime = 30.0f;
  system.Play();
  engine.RunFrames(30);
  // Half a second at 30 a second gives 15. The tolerance of one allows for a particle that falls
  // just on the edge of a frame.
  EXPECT_NEAR(static_cast<double>(system.ParticleCount()), 15.0, 1.0);
  engine.RunFrames(60);
  // 90 frames are 1.5 s, but emission ends with the duration at 1 s, which leaves 30 and not 45.
  EXPECT_NEAR(static_cast<double>(system.ParticleCount()), 30.0, 1.0);
}

TEST_F(Emitter, ParticlesDieAfterTheirLifetimeAndTheSystemIsNoLongerAlive) {
  auto& system = Add();
  system.duration = 0.1f;
  // Chosen to lie between 29 frames (0.483 s) and 30 frames (0.5 s), so the frame in which the
  // particles die is certain.
  system.startLifetime = 0.49f;
  system.bursts = {{0.0f, 10}};
  system.Play();
  EXPECT_FLOAT_EQ(system.StartLifetime(), 0.49f);

  engine.RunFrames(30);  // emitted on the first frame, 29 frames old
  EXPECT_EQ(system.ParticleCount(), 10u);
  EXPECT_TRUE(system.IsAlive());
  engine.RunFrames(1);  // 30 frames old: past 0.49 s
  EXPECT_EQ(system.ParticleCount(), 0u);
  EXPECT_FALSE(system.IsAlive());
  EXPECT_FALSE(system.HasGeometry());
}

TEST_F(Emitter, StartColourSetWhilePlayingColoursOnlyNewParticles) {
  auto& system = Add();
  system.startLifetime = 5.0f;
  system.bursts = {{0.0f, 3}, {0.1f, 4}};
  system.Play();
  engine.RunFrames(1);
  const Color red{1, 0, 0, 1};
  // The first burst is already out and the second, due at 0.1 s, is not, so the change falls
  // between the two.
  system.SetStartColor(red);
  engine.RunFrames(10);

  int white = 0, reds = 0;
  // Each particle gives one draw item, so counting items by colour counts particles.
  for (const DrawItem& item : render.List().Items()) {
    if (item.color.r == 1 && item.color.g == 1 && item.color.b == 1) ++white;
    if (item.color.r == 1 && item.color.g == 0 && item.color.b == 0) ++reds;
  }
  EXPECT_EQ(white, 3);
  EXPECT_EQ(reds, 4);
}

TEST_F(Emitter, EndTintFadesAndEndScaleShrinksOverLife) {
  auto& system = Add();
  system.startLifetime = 1.0f;
  system.startSize = {0.4f, 0.4f};
  system.bursts = {{0.0f, 1}};
  system.endTint = Color{1, 1, 1, 0};
  system.endSizeScale = 0.0f;
  system.Play();
  // The particle comes out on the first frame, so after 31 frames it is 30 frames old, which is
  // 0.5 s of its 1 s.
  engine.RunFrames(31);  // half its life

  ASSERT_EQ(render.List().Size(), 1u);
  const DrawItem& item = render.List().Items()[0];
  // Half way from the start alpha of 1 to the end tint's 0.
  EXPECT_NEAR(item.color.a, 0.5f, 0.01f);
  // The side of the particle, measured between two neighbouring corners: 0.4 times a scale half
  // way from 1 to 0 is 0.2.
  EXPECT_NEAR(Vec2::Distance(item.corners[0], item.corners[1]), 0.2f, 0.01f);
  EXPECT_EQ(item.shape, EShape::Circle) << "a system without a sprite draws discs";
}

TEST_F(Emitter, TextureOverrideReplacesTheSpriteUntilCleared) {
  auto shard = Plain("Shard", {255, 0, 0, 255});
  auto skin = Plain("Skin", {0, 255, 0, 255});
  auto& system = Add();
  system.sprite = shard;
  system.startLifetime = 5.0f;
  system.bursts = {{0.0f, 4}};
  system.Play();

  // Reads the current draw list, so it has to be called again after each frame to see a change of
  // sprite.
  auto drawn = [&] {
    std::vector<const Sprite*> sprites;
    for (const DrawItem& item : render.List().Items()) sprites.push_back(item.sprite);
    return sprites;
  };
  engine.RunFrames(1);
  EXPECT_EQ(drawn(), std::vector<const Sprite*>(4, shard.get()));
  // The four particles are already alive, so the override must act when they are drawn and not
  // when they are emitted.
  system.SetTextureOverride(skin);
  engine.RunFrames(1);
  EXPECT_EQ(drawn(), std::vector<const Sprite*>(4, skin.get()));
  system.SetTextureOverride(nullptr);
  engine.RunFrames(1);
  EXPECT_EQ(drawn(), std::vector<const Sprite*>(4, shard.get()));
}

TEST_F(Emitter, SameSeedGivesTheSameParticlesAndReplaysRepeatThem) {
  // The speeds and sizes are ranges and the shape has a radius, which gives the seed something to
  // vary.
  auto setUp = [](ParticleSystem& s, int seed) {
    s.seed = seed;
    s.startLifetime = 5.0f;
    s.startSpeed = {0.5f, 3.0f};
    s.startSize = {0.1f, 0.3f};
    s.shapeRadius = 0.5f;
    s.gravityModifier = 0.5f;
    s.bursts = {{0.0f, 20}, {0.2f, 10}};
    s.Play();
  };
  auto& a = Add({0, 0});
  auto& b = Add({0, 0});
  auto& c = Add({0, 0});
  setUp(a, 7);
  setUp(b, 7);
  setUp(c, 8);
  // 40 frames are 0.67 s and cover both bursts, 20 + 10 particles. All three systems run side by
  // side, so a and b match only if neither disturbs the other's random numbers.
  engine.RunFrames(40);

  ASSERT_EQ(a.ParticleCount(), 30u);
  std::vector<Vec2> first = Positions(a);
  EXPECT_EQ(first, Positions(b));
  EXPECT_NE(first, Positions(c));
  // Sorts a copy, because first must keep its order for the replay check below. After sorting by
  // x, equal ends would mean the particles all share one place.
  std::vector<Vec2> sorted = first;
  std::sort(sorted.begin(), sorted.end(), [](Vec2 l, Vec2 r) { return l.x < r.x; });
  EXPECT_NE(sorted.front(), sorted.back()) << "particles spread out";

  // The seed is not set again, so Play itself has to start the random sequence over.
  a.Play();
  engine.RunFrames(40);
  EXPECT_EQ(Positions(a), first);
}

TEST_F(Emitter, TimeScaleZeroFreezesParticlesAndEmission) {
  auto& system = Add();
  system.startLifetime = 0.5f;
  system.startSpeed = {2.0f, 2.0f};
  system.gravityModifier = 1.0f;
  system.bursts = {{0.0f, 5}, {0.2f, 5}};
  system.Play();
  // Five frames are 0.083 s: the first burst is out, while the one at 0.2 s is still to come.
  engine.RunFrames(5);
  std::vector<Vec2> before = Positions(system);
  float elapsed = system.Elapsed();

  engine.GetTime().SetTimeScale(0);
  // At normal speed these 2 s would release the second burst and outlast the lifetime of 0.5 s, so
  // any leak of time would change the count.
  engine.RunFrames(120);
  EXPECT_EQ(Positions(system), before);
  EXPECT_EQ(system.Elapsed(), elapsed);
  EXPECT_EQ(system.ParticleCount(), 5u);

  engine.GetTime().SetTimeScale(1);
  engine.RunFrames(1);
  EXPECT_NE(Positions(system), before);
}

TEST_F(Emitter, PlayOnAwakePlaysOnEachActivationAndDeactivationClears) {
  object = &scene->CreateObject("Stars");
  // Inactive before the component is added, so the system cannot start playing until its fields
  // are set.
  object->SetActive(false);
  auto& system = object->AddComponent<ParticleSystem>();
  system.startLifetime = 5.0f;
  system.bursts = {{0.0f, 6}};
  engine.RunFrames(3);
  EXPECT_FALSE(system.IsAlive());

  object->SetActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(system.ParticleCount(), 6u);

  object->SetActive(false);
  // No frame has run since the deactivation, so SetActive itself must clear the particles.
  EXPECT_EQ(system.ParticleCount(), 0u);
  EXPECT_FALSE(system.IsAlive());
  object->SetActive(true);
  engine.RunFrames(1);
  // Six and not twelve: the new activation starts from nothing.
  EXPECT_EQ(system.ParticleCount(), 6u);
}

TEST_F(Emitter, LocalSpaceParticlesFollowTheirObject) {
  auto& world = Add({0, 0});
  auto& local = Add({0, 0});
  for (ParticleSystem* s : {&world, &local}) {
    s->startLifetime = 5.0f;
    s->startSpeed = {0.0f, 0.0f};
    s->bursts = {{0.0f, 1}};
    s->Play();
  }
  // Set after Play but before a frame has run, so no particle exists yet and the single one comes
  // out in local space.
  local.worldSpace = false;
  engine.RunFrames(1);
  world.GetTransform().SetLocalPosition({3, 0});
  local.GetTransform().SetLocalPosition({3, 0});
  // No frame runs after the move. The world-space particle stays where it was emitted, while the
  // local one is already at the object's new place.
  EXPECT_NEAR(world.WorldBounds().Center().x, 0.0f, 1e-4f);
  EXPECT_NEAR(local.WorldBounds().Center().x, 3.0f, 1e-4f);
}

TEST_F(Emitter, ConeFliesAlongTheObjectsUp) {
  auto& system = Add({0, 0});
  system.shape = EParticleShape::Cone;
  system.shapeAngle = 10.0f;
  system.startLifetime = 5.0f;
  system.bursts = {{0.0f, 20}};
  system.GetTransform().SetLocalRotation(90.0f);  // up turns to the left
  system.Play();
  engine.RunFrames(1);
  for (const auto& p : system.Particles()) {
    // A direction within 10 degrees of left has, per unit of speed, an x of -0.985 or less and a y
    // of 0.174 at most either way.
    EXPECT_LT(p.velocity.x, -0.9f);
    EXPECT_LT(std::abs(p.velocity.y), 0.2f);
  }
}

}  // namespace
}  // namespace bw
