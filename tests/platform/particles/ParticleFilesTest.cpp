/*
 * Checks particle systems that come from prefab files, and the pixels a particle system leaves on
 * the screen. The BurstTemplates fixture registers the particle components, builds a SceneLoader
 * over the assets folder and gives it a sprite cache. Its tests then load the burst prefabs from
 * that folder or add JSON text under a prefab path and load that. The last test reads no files: it
 * draws an emitter through an offscreen backend and compares single pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backend/Backends.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteCache.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneLoadError.h"
#include "platform/scenes/SceneLoader.h"

namespace bw {
namespace {

// Compares red, green and blue one by one and leaves alpha out. With the default tolerance 252
// still matches 255, but 251 does not.
bool NearRgb(Rgba8 p, Rgba8 q, int tolerance = 3) {
  return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
         std::abs(p.b - q.b) <= tolerance;
}

/// The game's own burst templates, loaded from the assets folder with its sprites.
struct BurstTemplates : ::testing::Test {
  // The registry and the sprite cache are declared before the loader that works with them. Members
  // are destroyed in reverse order, so both outlive it.
  ComponentRegistry registry;
  SpriteCache sprites{BALLWORKS_ASSETS_DIR "/sprites"};
  std::unique_ptr<SceneLoader> loader;
  Engine engine;
  Scene* scene = nullptr;

  void SetUp() override {
    RegisterParticleComponents(registry);
    loader = std::make_unique<SceneLoader>(registry, BALLWORKS_ASSETS_DIR);
    loader->Provide(sprites);
    scene = &engine.SetActiveScene(std::make_unique<Scene>("Board"));
    scene->StartScene();
  }
};

TEST_F(BurstTemplates, CopiesPlayAtTheirPlaceAndDieWithinTheirLifetime) {
  struct Case {
    const char* prefab;
    float lifetime;
    const char* sprite;
  };
  for (const Case& c : {Case{"Effects/BallExplosion", 0.6f, "Particles/Shard"},
                        Case{"Effects/BreakableExplosion", 0.5f, "Particles/Shard2"}}) {
    SCOPED_TRACE(c.prefab);
    std::unique_ptr<GameObject> prefab = loader->LoadPrefab(c.prefab);
    auto* proto = prefab->GetComponent<ParticleSystem>();
    ASSERT_NE(proto, nullptr);
    EXPECT_FLOAT_EQ(proto->StartLifetime(), c.lifetime);
    ASSERT_NE(proto->sprite, nullptr);
    // Compares pointers, so the prefab must share the cache's sprite and not hold an equal copy.
    EXPECT_EQ(proto->sprite, sprites.Load(c.sprite));

    // The shatter burst is tinted on the template before copying.
    const Color tint{0.2f, 0.6f, 1.0f, 1.0f};
    proto->SetStartColor(tint);
    std::unique_ptr<GameObject> copy = Instantiate(*prefab, registry);
    // Placed while it is still outside the scene, so the first frame already emits at (2, -1).
    copy->GetTransform().SetLocalPosition({2, -1});
    // The scene takes ownership here and copy is empty afterwards; placed is the way to reach the
    // object from now on.
    GameObject& placed = scene->Adopt(std::move(copy));
    auto& system = *placed.GetComponent<ParticleSystem>();

    engine.RunFrames(1);
    ASSERT_GT(system.ParticleCount(), 0u);
    for (const auto& p : system.Particles()) {
      EXPECT_EQ(p.color.b, tint.b);
      EXPECT_LT(Vec2::Distance(p.position, {2, -1}), 0.5f);
    }
    // One frame has already run, so this goes just past the lifetime: 0.6 s gives 36 + 1 more
    // frames and 0.5 s gives 30 + 1.
    engine.RunFrames(static_cast<int>(c.lifetime * 60) + 1);
    EXPECT_FALSE(system.IsAlive());
    GameObject::Destroy(placed);
    engine.RunFrames(1);
  }
}

TEST_F(BurstTemplates, BadSpriteFieldsFailTheLoadSayingWhy) {
  struct Case {
    const char* sprite;
    const char* expected;
  };
  // The sprite text is pasted into the JSON as it stands, so the quotes belong to the value. The
  // last case has none and puts a number where a path is expected.
  for (const Case& c : {Case{"\"Sprites/Particles/NoSuchShard\"", "NoSuchShard"},
                        Case{"\"Sprites/../../secret\"", "'..'"}, Case{"12", "sprite path"}}) {
    SCOPED_TRACE(c.sprite);
    // Every round stores new text under the same path, and the load must see the new text for its
    // message to match.
    loader->AddFile("prefabs/Bad.json",
                    std::string(R"({"components": {"ParticleSystem": {"sprite": )") + c.sprite + "}}}");
    try {
      loader->LoadPrefab("Bad");
      // Reached only when the load does not throw; without it a load that wrongly succeeds would
      // pass unnoticed.
      ADD_FAILURE() << "loaded";
    } catch (const SceneLoadError& error) {
      std::string message = error.what();
      EXPECT_NE(message.find("sprite"), std::string::npos) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }

  // Same registry and folder as the fixture's loader, but Provide is not called. A prefab that
  // names a sprite must then fail and not load without its picture.
  SceneLoader bare(registry, BALLWORKS_ASSETS_DIR);
  try {
    bare.LoadPrefab("Effects/BallExplosion");
    ADD_FAILURE() << "loaded without a sprite cache";
  } catch (const SceneLoadError& error) {
    EXPECT_NE(std::string(error.what()).find("no sprite cache"), std::string::npos) << error.what();
  }
}

TEST_F(BurstTemplates, FieldsReadFromAFile) {
  // A null sprite is accepted and leaves the field empty, unlike the number refused in the test
  // above.
  loader->AddFile("prefabs/Fountain.json", R"({"components": {"ParticleSystem": {
      "duration": 2, "looping": true, "startLifetime": 0.8, "startSpeed": {"min": 1, "max": 2},
      "bursts": [{"time": 0, "count": 3}, {"time": 0.5, "count": 4}], "shape": "Cone", "shapeAngle": 15,
      "startColor": "#FF000080", "maxParticles": 9, "seed": 5, "sprite": null, "sortingOrder": 4}}})");
  std::unique_ptr<GameObject> prefab = loader->LoadPrefab("Fountain");
  const auto& s = *prefab->GetComponent<ParticleSystem>();
  EXPECT_EQ(s.duration, 2.0f);
  EXPECT_TRUE(s.looping);
  EXPECT_EQ(s.startSpeed.max, 2.0f);
  ASSERT_EQ(s.bursts.size(), 2u);
  EXPECT_EQ(s.bursts[1].time, 0.5f);
  EXPECT_EQ(s.bursts[1].count, 4);
  EXPECT_EQ(s.shape, EParticleShape::Cone);
  // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(s.startColor.a, 0.5f, 0.01f);
  EXPECT_EQ(s.maxParticles, 9);
  EXPECT_EQ(s.seed, 5);
  EXPECT_EQ(s.sortingOrder, 4);
  EXPECT_EQ(s.sprite, nullptr);
}

/// A 180 × 320 picture at 20 pixels a unit, the camera at the origin.
TEST(ParticlePicture, ParticlesShowNearTheEmitterInTheirSpriteOrItsOverride) {
  std::string error;
  std::unique_ptr<IRenderBackend> backend = Backends::CreateOffscreen(180, 320, &error);
  ASSERT_NE(backend, nullptr) << error;
  Engine engine;
  RenderSystem render(engine);
  // The render system gets a plain pointer; this test keeps the ownership and detaches the backend
  // at the end.
  render.SetBackend(backend.get());
  Scene& scene = engine.SetActiveScene(std::make_unique<Scene>("Picture"));
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<Camera>();
  const Rgba8 background{51, 102, 153, 255};
  camera.backgroundColor = Color::FromBytes(background.r, background.g, background.b);
  render.PrepareScene(scene);
  scene.StartScene();

  // Makes a sprite of one flat colour, so it does not matter which part of a particle a sampled
  // pixel falls on.
  auto plain = [](Rgba8 pixel) {
    auto image = std::make_shared<Image>(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) image->Set(x, y, pixel);
    return std::make_shared<const Sprite>("Plain", image);
  };
  const Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 255};
  GameObject& emitter = scene.CreateObject("Burst");
  emitter.GetTransform().SetLocalPosition({1, 2});
  auto& system = emitter.AddComponent<ParticleSystem>();
  system.playOnAwake = false;
  system.sprite = plain(red);
  system.startLifetime = 5.0f;
  // Without speed the particles stay where they came out, and the fixed size puts their edge 0.25
  // units from their centre. That makes the sampled points below predictable.
  system.startSpeed = {0.0f, 0.0f};
  system.startSize = {0.5f, 0.5f};
  system.bursts = {{0.0f, 3}};
  system.Play();

  Image frame;
  // Reads whatever the last ReadPixels left in frame, because frame is captured by reference. At
  // 20 pixels a unit, world (1, 2) is 20 px right of and 40 px above the centre of the picture.
  auto at = [&](Vec2 world) {
    Vec2 screen = camera.WorldToScreenPoint(world);
    return frame.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
  };
  engine.RunFrames(1);
  render.DrawFrame();
  ASSERT_TRUE(backend->ReadPixels(frame));
  EXPECT_TRUE(NearRgb(at({1, 2}), red));
  EXPECT_TRUE(NearRgb(at({1.5f, 2}), background)) << "a particle is half a unit across";
  EXPECT_TRUE(NearRgb(at({-2, -3}), background));

  // Play is not called again, so the green pixel below shows that the override also reaches
  // particles that are already alive.
  system.SetTextureOverride(plain(green));
  engine.RunFrames(1);
  render.DrawFrame();
  ASSERT_TRUE(backend->ReadPixels(frame));
  EXPECT_TRUE(NearRgb(at({1, 2}), green));
  render.SetBackend(nullptr);
}

}  // namespace
}  // namespace bw
