// A steady frame of the engine with the game's usual background work: components updating,
// routines waiting in game time, delayed and throttled streams, endless tweens. Once warmed
// up, such a frame should take nothing from the heap.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/runtime/Engine.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"
#include "platform/tween/TransformTweens.h"

namespace bw {
namespace {

class Busy : public Component {
 public:
  rx::Subject<rx::Unit> ticks;
  int delivered = 0;

  Routine Watch() {
    for (;;) {
      co_await WaitForSeconds(0.25f);
      ticks.OnNext();
      co_await NextFrame();
    }
  }

 protected:
  void Start() override {
    StartRoutine(Watch());
    ticks.AsObservable().Delay(0.1f).Subscribe([this] { ++delivered; }).AddTo(_subscriptions);
    ticks.AsObservable()
        .Throttle(0.15f)
        .ObserveOnMainThread()
        .Subscribe([this] { ++delivered; })
        .AddTo(_subscriptions);
    TransformTweens::RotateLocal(GetTransform(), 360.0f, 2.0f, ERotateMode::Add)
        .SetLoops(-1, ELoopType::Incremental);
    TransformTweens::MoveLocal(GetTransform(), {1, 0}, 0.7f).SetLoops(-1, ELoopType::Yoyo);
  }
  void Update() override { GetTransform().SetLocalScale({1.0f + delivered * 1e-6f, 1.0f}); }
  void OnDisable() override { _subscriptions.Dispose(); }

 private:
  rx::CompositeDisposable _subscriptions;
};

void BM_SteadyEngineFrame(benchmark::State& state) {
  Engine engine;
  Scene& scene = engine.SetActiveScene(std::make_unique<Scene>("Bench"));
  scene.StartScene();
  for (int i = 0; i < state.range(0); ++i) scene.CreateObject("Busy").AddComponent<Busy>();
  engine.RunFrames(120);  // warm up: every routine, timer and tween has run through once

  auto before = bench::AllocationCount();
  for (auto _ : state) engine.RunFrames(1);
  bench::ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_SteadyEngineFrame)->Arg(10)->Arg(100);

}  // namespace
}  // namespace bw
