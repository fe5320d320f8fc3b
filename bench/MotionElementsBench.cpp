// Steady frames of levels whose elements keep moving with nobody touching them: arrows fired,
// flying and returned to their pool, bars and circles spinning. Once every arrow of the pool
// has been out once, such a frame should take nothing from the heap.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "app/App.h"

namespace bw {
namespace {

void RunLevel(benchmark::State& state, const std::string& level) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("bw-bench-" + level);
  std::filesystem::remove_all(folder);
  {
    AppOptions options;
    options.headless = true;
    options.dataDir = folder.string();
    options.buildOrder = {"Splash", "Home", "LevelSelection", level};
    App app(options);
    if (!app.LoadScene(level)) {
      state.SkipWithError(("cannot load " + level).c_str());
      return;
    }
    for (int i = 0; i < 600; ++i) app.StepFrame();  // warm up: the pool has cycled
    auto before = bench::AllocationCount();
    bench::TraceAllocations(true);
    for (auto _ : state) app.StepFrame();
    bench::TraceAllocations(false);
    bench::ReportAllocationsPerFrame(state, before);
  }
  std::filesystem::remove_all(folder);
}

void BM_ArrowLevelFrame(benchmark::State& state) { RunLevel(state, "TestArrowSpawner"); }
void BM_RotatingLevelFrame(benchmark::State& state) { RunLevel(state, "TestRotatingCircle"); }
// Portals at rest: the cost of the level shell alone, to set the others against.
void BM_IdleLevelFrame(benchmark::State& state) { RunLevel(state, "TestPortals"); }
BENCHMARK(BM_ArrowLevelFrame);
BENCHMARK(BM_RotatingLevelFrame);
BENCHMARK(BM_IdleLevelFrame);

}  // namespace
}  // namespace bw
