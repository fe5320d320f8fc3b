// The whole game headless on the sandbox level: how many frames a second the simulation runs
// with the ball in play, and what a frame takes from the heap once the level has warmed up.
// The sandbox ball reaches the goal about 2 s after its release; the frames measured end before
// that, since finishing a level (the save, the result panel) happens once, not every frame.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "AllocationCounter.h"
#include "app/App.h"
#include "level-play/GameManager.h"

namespace bw {
namespace {

void BM_HeadlessLevelFrame(benchmark::State& state) {
  AppOptions options;
  options.headless = true;
  options.dataDir = (std::filesystem::temp_directory_path() / "bw-bench-level").string();
  App app(options);
  if (!app.LoadScene("Sandbox")) {
    state.SkipWithError("the sandbox level does not load");
    return;
  }
  auto* game = app.GetEngine().ActiveScene()->Find("Shell/GameManager")->GetComponent<GameManager>();
  for (int i = 0; i < 30; ++i) app.StepFrame();
  game->StartGame();
  for (int i = 0; i < 30; ++i) app.StepFrame();

  auto before = bench::AllocationCount();
  bench::TraceAllocations(true);
  for (auto _ : state) app.StepFrame();
  bench::TraceAllocations(false);
  bench::ReportAllocationsPerFrame(state, before);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessLevelFrame)->Iterations(90);

}  // namespace
}  // namespace bw
