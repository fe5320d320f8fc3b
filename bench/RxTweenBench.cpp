// Steady frames of the tween manager and the streams: the cost of one frame and the heap
// allocations it makes, which must be none once everything is running.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Color.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Vec2.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/rx/Subject.h"
#include "platform/tween/TweenManager.h"

namespace bw {
namespace {

// Passed to Update as both time arguments, so each call moves the tweens by 1/60 s however long
// the machine takes over it.
constexpr float kFrame = 1.0f / 60.0f;

// Tweens keep raw pointers to these elements, so the vector holding them must have its final size
// before StartEndlessTweens runs.
struct TweenedElement {
  Vec2 position;
  float angle = 0.0f;
  Color color;
};

/// A level's worth of endless tweens: bars spinning, pieces bobbing, hints pulsing.
void StartEndlessTweens(TweenManager& tweens, std::vector<TweenedElement>& elements) {
  for (std::size_t i = 0; i < elements.size(); ++i) {
    TweenedElement* e = &elements[i];
    // The index spreads three kinds of tween evenly over the elements: 64 elements give 22
    // rotations, 21 moves and 21 colour fades, so one frame exercises float, Vec2 and Color values
    // together.
    switch (i % 3) {
      case 0:
        tweens
            .Rotate([e] { return e->angle; }, [e](float a) { e->angle = a; }, -180.0f, 1.0f, ERotateMode::Add)
            .SetEase(EEase::Linear)
            .SetLoops(-1, ELoopType::Incremental);
        break;
      case 1:
        tweens.To([e] { return e->position; }, [e](Vec2 p) { e->position = p; }, Vec2{3, 1}, 0.8f)
            .SetEase(EEase::InOutSine)
            .SetLoops(-1, ELoopType::Yoyo);
        break;
      default:
        tweens
            .To([e] { return e->color; }, [e](Color c) { e->color = c; }, Color::White().WithAlpha(0.4f),
                1.0f)
            .SetLoops(-1, ELoopType::Yoyo);
        break;
    }
  }
}

void BM_TweensSteadyFrame(benchmark::State& state) {
  TweenManager tweens;
  std::vector<TweenedElement> elements(static_cast<std::size_t>(state.range(0)));
  StartEndlessTweens(tweens, elements);
  // Whatever the first updates allocate falls into these ten frames, before the allocation count
  // is read.
  for (int i = 0; i < 10; ++i) tweens.Update(kFrame, kFrame);

  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    tweens.Update(kFrame, kFrame);
    benchmark::DoNotOptimize(elements.data());
  }
  bench::ReportAllocationsPerFrame(state, before);
  // One item is one element's tween for one frame, so the rates for 64, 512 and 4096 elements can
  // be compared directly.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweensSteadyFrame)->Arg(64)->Arg(512)->Arg(4096);

/// Platforms travelling back and forth: each leg is a new speed-based tween started from the
/// completion of the last, so records are taken from and returned to the pool every frame.
struct Platform {
  // Not owned. It must be set before StartLeg, which dereferences it.
  TweenManager* tweens;
  Vec2 position;
  bool goingRight = true;
  Tween leg;

  // Chooses the target from goingRight and flips the flag before the tween exists, so the
  // completion callback, which is StartLeg again, heads for the other side. A full leg is 8 units
  // at speed 20: 0.4 s, or 24 frames.
  void StartLeg() {
    const Vec2 target = goingRight ? Vec2{4, 0} : Vec2{-4, 0};
    goingRight = !goingRight;
    // The callbacks capture this, so a Platform must stay at the same address while its leg runs.
    // The handle is overwritten from inside the completion of the previous leg.
    leg = tweens->To([this] { return position; }, [this](Vec2 p) { position = p; }, target, 20.0f)
              .SetSpeedBased()
              .SetEase(EEase::Linear)
              .OnComplete([this] { StartLeg(); });
  }
};

void BM_TweensLegsRestartEveryFewFrames(benchmark::State& state) {
  TweenManager tweens;
  std::vector<Platform> platforms(static_cast<std::size_t>(state.range(0)));
  for (std::size_t i = 0; i < platforms.size(); ++i) {
    platforms[i].tweens = &tweens;
    // Starting points run from -4 to 3 while every first target is 4, so first legs are 8 down to
    // 1 units long, about 24 down to 3 frames. That staggers the restarts instead of having them
    // all fall in one frame.
    platforms[i].position = {static_cast<float>(i % 8) - 4.0f, 0.0f};
    platforms[i].StartLeg();
  }
  // Two seconds of game time: each platform finishes its shorter first leg and several full ones,
  // so the pool has been through its cycle before counting starts.
  for (int i = 0; i < 120; ++i) tweens.Update(kFrame, kFrame);

  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    tweens.Update(kFrame, kFrame);
    benchmark::DoNotOptimize(platforms.data());
  }
  bench::ReportAllocationsPerFrame(state, before);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweensLegsRestartEveryFewFrames)->Arg(64)->Arg(512);

void BM_SequencesSteadyFrame(benchmark::State& state) {
  TweenManager tweens;
  std::vector<TweenedElement> elements(static_cast<std::size_t>(state.range(0)));
  int callbacks = 0;
  for (TweenedElement& element : elements) {
    TweenedElement* e = &element;
    Sequence s = tweens.NewSequence();
    s.Append(tweens.To([e] { return e->color.a; }, [e](float a) { e->color.a = a; }, 1.0f, 0.5f))
        .Append(tweens.To([e] { return e->color.a; }, [e](float a) { e->color.a = a; }, 0.3f, 0.3f))
        .Insert(0.0f, tweens.To([e] { return e->position; }, [e](Vec2 p) { e->position = p; },
                                Vec2{0.6f, 0.6f}, 0.8f))
        .AppendCallback([&callbacks] { ++callbacks; });
    s.SetLoops(-1, ELoopType::Restart);
  }
  // A cycle lasts 0.8 s, about 48 frames, so 60 frames take in a whole one with its callback and
  // its restart before anything is counted.
  for (int i = 0; i < 60; ++i) tweens.Update(kFrame, kFrame);

  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    tweens.Update(kFrame, kFrame);
    benchmark::DoNotOptimize(elements.data());
  }
  bench::ReportAllocationsPerFrame(state, before);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  benchmark::DoNotOptimize(callbacks);
}
BENCHMARK(BM_SequencesSteadyFrame)->Arg(64)->Arg(512);

// Measures plain delivery with no scheduler or timing involved. Each iteration sends ten events to
// every subscriber, so 128 subscribers make 1280 calls, and the "frame" in the allocation report
// is one such burst of ten.
void BM_SubjectFanOut(benchmark::State& state) {
  rx::Subject<int> contacts;
  rx::CompositeDisposable group;
  std::int64_t heard = 0;
  for (std::int64_t i = 0; i < state.range(0); ++i)
    contacts.Subscribe([&heard](int v) { heard += v; }).AddTo(group);

  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (int event = 0; event < 10; ++event) contacts.OnNext(event);
  }
  bench::ReportAllocationsPerFrame(state, before);
  state.SetItemsProcessed(state.iterations() * 10 * state.range(0));
  benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_SubjectFanOut)->Arg(1)->Arg(16)->Arg(128);

/// Streams as a level uses them: goal contacts delayed, clicks throttled, signals handed to the
/// main thread, a completion delayed and then handed off, all under one frame clock.
void BM_TimedStreamsSteadyFrame(benchmark::State& state) {
  rx::FrameScheduler scheduler;
  // The timed operators below are given no scheduler of their own, so the current one has to be
  // set before the streams are built.
  rx::FrameScheduler::SetCurrent(&scheduler);
  rx::Subject<int> contacts;
  rx::Subject<rx::Unit> clicks;
  rx::Subject<rx::Unit> signals;
  rx::CompositeDisposable group;
  std::int64_t heard = 0;
  const std::int64_t streams = state.range(0);
  for (std::int64_t i = 0; i < streams; ++i) {
    // A contact is sent every frame and held for 0.2 s, so each of these streams keeps about 12
    // values waiting at once.
    contacts.AsObservable().Delay(0.2).Subscribe([&heard](int v) { heard += v; }).AddTo(group);
    clicks.AsObservable().Throttle(0.15).Subscribe([&heard] { ++heard; }).AddTo(group);
    signals.AsObservable().ObserveOnMainThread().Subscribe([&heard] { ++heard; }).AddTo(group);
    signals.AsObservable().Delay(0.5).ObserveOnMainThread().Subscribe([&heard] { ++heard; }).AddTo(group);
  }
  int frame = 0;
  // Time advances before the main-thread queue is drained, so a signal whose delay runs out in
  // this frame can be handed off and heard in the same frame.
  const auto runFrame = [&] {
    contacts.OnNext(frame);
    if (frame % 4 == 0) clicks.OnNext();  // a burst that never settles, then settles
    if (frame % 50 == 0) signals.OnNext();
    scheduler.AdvanceGameTime(kFrame);
    scheduler.DrainMainThread();
    ++frame;
  };
  // Signals go out at frames 0, 50, 100, 150 and 200. The last one's 0.5 s delay ends near frame
  // 230, so 240 frames carry every kind of delivery through at least once.
  for (int i = 0; i < 240; ++i) runFrame();

  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) runFrame();
  bench::ReportAllocationsPerFrame(state, before);
  // The scheduler is a local, so the static pointer to it is cleared before it goes out of scope.
  rx::FrameScheduler::SetCurrent(nullptr);
  benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_TimedStreamsSteadyFrame)->Arg(1)->Arg(16)->Arg(128);

}  // namespace
}  // namespace bw
