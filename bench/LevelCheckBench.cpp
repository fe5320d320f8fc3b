// The level check of every level of the build order: how many levels a second it judges, and
// what the frames of its runs take from the heap. The check plays each level the way a player
// would (pieces carried from the tray to their hints, the ball released, contacts, lost runs,
// the goal and the result panel), so its frames cover every state of every level. The first
// frames after a scene loads belong to the load and are not counted.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>

#include "AllocationCounter.h"
#include "levelcheck/AppLevelSession.h"
#include "levelcheck/LevelCheck.h"
#include "platform/core/Log.h"

namespace bw {
namespace {

constexpr int kLoadFrames = 2;

struct FrameHeap {
  std::uint64_t frames = 0;
  std::uint64_t allocatingFrames = 0;
  std::uint64_t allocations = 0;
  std::uint64_t mostInOneFrame = 0;
};

// A level-check session that counts each frame's allocations once the scene has loaded.
class CountingSession : public ILevelSession {
 public:
  CountingSession(const ScreenShape& shape, FrameHeap& heap)
      : _inner(AppLevelSession::Factory(AppOptions{})(shape)), _heap(heap) {}
  SceneLoad LoadScene(const std::string& name) override {
    _sinceLoad = 0;
    return _inner->LoadScene(name);
  }
  void StepFrame() override {
    const bool steady = _sinceLoad >= kLoadFrames;
    bench::TraceAllocations(steady);
    std::uint64_t before = bench::AllocationCount();
    _inner->StepFrame();
    std::uint64_t made = bench::AllocationCount() - before;
    bench::TraceAllocations(false);
    if (++_sinceLoad <= kLoadFrames) return;
    ++_heap.frames;
    _heap.allocations += made;
    if (made > 0) ++_heap.allocatingFrames;
    _heap.mostInOneFrame = std::max(_heap.mostInOneFrame, made);
  }
  Scene* ActiveScene() override { return _inner->ActiveScene(); }
  std::vector<std::string> BuildOrder() override { return _inner->BuildOrder(); }

 private:
  std::unique_ptr<ILevelSession> _inner;
  FrameHeap& _heap;
  int _sinceLoad = 0;
};

void BM_LevelCheckEveryLevel(benchmark::State& state) {
  Log::Sink previous = Log::SetSink([](LogLevel, std::string_view) {});
  FrameHeap heap;
  LevelCheck check(
      [&heap](const ScreenShape& shape) { return std::make_unique<CountingSession>(shape, heap); });
  // Every run in this process, one after the other: the heap counter is this process's.
  check.SetWorkers(0);
  std::vector<std::string> levels = check.NumberedLevels();
  int failed = 0;
  double seconds = 0;
  for (auto _ : state) {
    // The process's CPU time (the check runs on this thread alone): a loaded machine does not
    // move the figure.
    std::clock_t start = std::clock();
    for (const std::string& level : levels) failed += check.Check(level).Passed() ? 0 : 1;
    seconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  }
  Log::SetSink(previous);
  if (failed) state.SkipWithError("a level fails its check");
  const double checked = static_cast<double>(levels.size() * state.iterations());
  state.counters["levels/cpu_s"] = seconds > 0 ? checked / seconds : 0;
  state.counters["frames"] = static_cast<double>(heap.frames);
  state.counters["allocs/frame"] = heap.frames ? static_cast<double>(heap.allocations) / heap.frames : 0;
  state.counters["allocating_frames"] = static_cast<double>(heap.allocatingFrames);
  state.counters["most_allocs_in_a_frame"] = static_cast<double>(heap.mostInOneFrame);
}
BENCHMARK(BM_LevelCheckEveryLevel)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bw
