#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Engine.h"

namespace {

using namespace bw;

/// `systems` looping emitters, each keeping about `perSystem` particles out, on a board with a
/// camera: a frame simulates every particle and puts every one in the draw list.
void BM_ParticleFrame(benchmark::State& state) {
  int systems = static_cast<int>(state.range(0));
  int perSystem = static_cast<int>(state.range(1));
  Engine engine;
  RenderSystem render(engine);
  Scene& scene = engine.SetActiveScene(std::make_unique<Scene>("Bench"));
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.AddComponent<Camera>();
  for (int i = 0; i < systems; ++i) {
    GameObject& object = scene.CreateObject("Burst");
    object.GetTransform().SetLocalPosition(
        {static_cast<float>(i % 5) - 2.0f, static_cast<float>(i / 5) - 3.0f});
    auto& system = object.AddComponent<ParticleSystem>();
    system.looping = true;
    system.duration = 1.0f;
    system.startLifetime = 1.0f;
    system.rateOverTime = static_cast<float>(perSystem);
    system.maxParticles = perSystem + 8;
    system.startSpeed = {0.5f, 2.0f};
    system.gravityModifier = 0.3f;
    system.endTint = Color{1, 1, 1, 0};
    system.seed = i;
  }
  scene.StartScene();
  engine.RunFrames(90);  // reach a steady count

  std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) engine.RunFrames(1);
  bench::ReportAllocationsPerFrame(state, before);
  state.counters["drawn"] = static_cast<double>(render.List().Size());
}
BENCHMARK(BM_ParticleFrame)->Args({4, 30})->Args({20, 100});

}  // namespace
