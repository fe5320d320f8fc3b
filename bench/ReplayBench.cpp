// What the replay recorder costs a steady frame of the sandbox level, with it listening and
// with it silenced: the difference is the recorder's. The frames measured lie between the
// ball's release and its arrival at the goal (step 156), where the replay is written.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "AllocationCounter.h"
#include "app/App.h"
#include "level-play/GameManager.h"
#include "replay/ReplayRecorder.h"

namespace bw {
namespace {

constexpr int kWarmFrames = 30;

// A level loaded, the recorder silenced or not, the ball released and falling.
struct SandboxRun {
  explicit SandboxRun(bool recording) : app(Options()) {
    if (!app.LoadScene("Sandbox")) return;
    Scene& scene = *app.GetEngine().ActiveScene();
    auto* game = scene.Find("Shell/GameManager")->GetComponent<GameManager>();
    auto* recorder = scene.Find("Shell/ReplayRecorder")->GetComponent<ReplayRecorder>();
    if (!recording) recorder->Suspend();
    for (int i = 0; i < kWarmFrames; ++i) app.StepFrame();
    game->StartGame();
    for (int i = 0; i < kWarmFrames; ++i) app.StepFrame();
    ready = true;
  }
  static AppOptions Options() {
    AppOptions options;
    options.headless = true;
    options.dataDir = (std::filesystem::temp_directory_path() / "bw-bench-replay").string();
    return options;
  }
  App app;
  bool ready = false;
};

void BM_RecordedLevelFrame(benchmark::State& state) {
  // The process's first game pays for what is made once (tables, caches): not the recorder's.
  static bool warmed = [] {
    SandboxRun warm(false);
    for (int i = 0; i < 90; ++i) warm.app.StepFrame();
    return true;
  }();
  (void)warmed;
  SandboxRun run(state.range(0) != 0);
  if (!run.ready) {
    state.SkipWithError("the sandbox level does not load");
    return;
  }
  auto before = bench::AllocationCount();
  bench::TraceAllocations(true);
  for (auto _ : state) run.app.StepFrame();
  bench::TraceAllocations(false);
  bench::ReportAllocationsPerFrame(state, before);
  state.SetLabel(state.range(0) ? "recording" : "silenced");
}
BENCHMARK(BM_RecordedLevelFrame)->Arg(1)->Arg(0)->Iterations(80);

}  // namespace
}  // namespace bw
