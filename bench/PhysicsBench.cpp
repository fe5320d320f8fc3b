// What the physics layer costs on top of Box2D: one scene of about thirty bodies, stepped as the
// engine steps it and with the bare Box2D step alone.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PointEffector2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Engine.h"

namespace bw {
namespace {

// Counts contacts the way game elements listen to them, so delivery is part of the cost.
class ContactCounter : public Component {
 public:
  long calls = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++calls; }
  void OnTriggerExit2D(Collider2D&) override { ++calls; }
  void OnCollisionEnter2D(const Collision2D&) override { ++calls; }
  void OnCollisionExit2D(const Collision2D&) override { ++calls; }
};

// A closed bin with a stirring bar, so nothing ever comes to rest: 24 balls, 4 walls, the bar,
// a mirrored concave piece, a pulling well with its trigger, a trigger strip.
struct Mixer {
  Engine engine;
  Scene* scene = nullptr;
  PhysicsWorld* world = nullptr;

  Mixer() {
    scene = &engine.SetActiveScene(std::make_unique<Scene>("Bench"));
    world = &scene->AddSystem<PhysicsWorld>();
    scene->StartScene();
    auto box = [this](const char* name, Vec2 p, Vec2 size, bool trigger = false) -> GameObject& {
      GameObject& o = scene->CreateObject(name);
      o.GetTransform().SetLocalPosition(p);
      auto& c = o.AddComponent<BoxCollider2D>();
      c.size = size;
      c.isTrigger = trigger;
      return o;
    };
    box("Floor", {0, -6}, {14, 1});
    box("Roof", {0, 6}, {14, 1});
    box("Left", {-6.5f, 0}, {1, 12});
    box("Right", {6.5f, 0}, {1, 12});
    box("Strip", {0, 2}, {12, 0.5f}, true).AddComponent<ContactCounter>();
    GameObject& bar = box("Bar", {0, -2}, {9, 0.4f});
    auto& barBody = bar.AddComponent<Rigidbody2D>();
    barBody.bodyType = RigidbodyType2D::Kinematic;
    barBody.SetAngularVelocity(120);
    GameObject& piece = scene->CreateObject("Piece");
    piece.GetTransform().SetLocalPose({3, 3}, 15, {-0.6f, 0.6f});
    piece.AddComponent<PolygonCollider2D>().points = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    GameObject& well = scene->CreateObject("Well");
    well.GetTransform().SetLocalPosition({-3, 3});
    auto& area = well.AddComponent<CircleCollider2D>();
    area.radius = 1.5f;
    area.isTrigger = true;
    well.AddComponent<PointEffector2D>().forceMagnitude = -10;
    for (int i = 0; i < 24; ++i) {
      GameObject& o = scene->CreateObject("Ball" + std::to_string(i));
      o.GetTransform().SetLocalPosition(
          {-5.0f + 0.45f * static_cast<float>(i), 0.5f * static_cast<float>(i % 6)});
      o.AddComponent<Rigidbody2D>();
      auto& c = o.AddComponent<CircleCollider2D>();
      c.radius = 0.25f + 0.02f * static_cast<float>(i % 4);
      c.bounciness = 0.2f;
      o.AddComponent<ContactCounter>();
    }
    engine.RunFrames(120);  // past the first fall, into the steady stir
  }
};

void BM_EngineFrame(benchmark::State& state) {
  Mixer m;
  for (auto _ : state) m.engine.RunFrames(1);
  state.counters["bodies"] = static_cast<double>(m.world->BodyCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_PhysicsFixedStep(benchmark::State& state) {
  Mixer m;
  for (auto _ : state) m.world->FixedStep(Time::kFixedDeltaTime);
  state.counters["bodies"] = static_cast<double>(m.world->BodyCount());
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);

void BM_BareBox2DStep(benchmark::State& state) {
  Mixer m;
  for (auto _ : state) m.world->StepSimulationOnly(Time::kFixedDeltaTime);
  state.counters["bodies"] = static_cast<double>(m.world->BodyCount());
}
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw
