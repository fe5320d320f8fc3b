#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/di/Context.h"
#include "platform/di/IPoolable.h"
#include "platform/di/InjectorTable.h"
#include "platform/di/SignalBus.h"
#include "platform/runtime/Engine.h"

namespace bw::di {
namespace {

struct LevelCompleted {};

// A level has a handful of listeners per signal; firing is on the hot path of contacts.
void BM_FireToThreeSubscribers(benchmark::State& state) {
  SignalBus bus;
  bus.DeclareSignal<LevelCompleted>();
  int heard = 0;
  std::vector<SignalSubscription> subs;
  for (int i = 0; i < 3; ++i) {
    subs.push_back(bus.GetStream<LevelCompleted>().Subscribe([&heard](const LevelCompleted&) { ++heard; }));
  }
  for (auto _ : state) {
    bus.Fire<LevelCompleted>();
    benchmark::DoNotOptimize(heard);
  }
}
BENCHMARK(BM_FireToThreeSubscribers);

class Arrow : public Component, public IPoolable {
 public:
  class Factory : public PlaceholderFactory<Arrow> {};
  void OnSpawned(IMemoryPool& pool) override { _pool = &pool; }
  void OnDespawned() override {}
  void Dispose() { _pool->Despawn(*this); }

 private:
  IMemoryPool* _pool = nullptr;
};

// An arrow spawner's steady state with a pool of ten: a frame in which one arrow is taken and
// one given back, against the same frame without them.
void BM_FrameWithSpawnAndDespawn(benchmark::State& state) {
  bool pooling = state.range(0) != 0;
  InjectorTable table;
  Engine engine;
  Scene& scene = engine.SetActiveScene(std::make_unique<Scene>("Bench"));
  Context& context = scene.AddSystem<Context>("Bench", table);
  context.BindPooledFactory<Arrow::Factory>(scene, "ArrowPool", 10, [] {
    auto copy = GameObject::CreateDetached("Arrow");
    copy->AddComponent<Arrow>();
    return copy;
  });
  context.BuildFor(scene);
  scene.StartScene();
  Arrow::Factory& factory = context.Resolve<Arrow::Factory>();
  Arrow* flying = pooling ? &factory.Create() : nullptr;
  for (auto _ : state) {
    if (pooling) {
      Arrow& next = factory.Create();
      flying->Dispose();
      flying = &next;
    }
    engine.RunFrames(1);
  }
}
BENCHMARK(BM_FrameWithSpawnAndDespawn)->Arg(0)->Arg(1);

}  // namespace
}  // namespace bw::di
