// What a frame of the real game costs, screen by screen: the heaviest level's whole headless
// frame (interface included) against a bare Box2D world holding the same bodies and shapes, the
// draw submissions each screen sends to the device, and what a steady frame takes from the heap.
// Screens are played as a player would leave them: Home, the open "1-20" grid, a level with the
// ball falling, the shop open over Home, and the result panel once it has counted up.
//
// Figures of 2026-12-26 (release, 15-core shared machine). The frame against the bare step, in
// instructions under callgrind (the clock's ratio moves with the machine's load):
//   level 65 (the heaviest, 24 bodies)  51.0k / 3.9k = 13.0x  ->  28.5k = 7.3x  ->  25.3k = 6.5x
//   level 52 (20 bodies)                41.9k / 3.8k = 11.1x  ->  25.9k = 6.8x  ->  23.2k = 6.1x
//   level 2  (12 bodies)                30.7k / 3.5k =  8.8x  ->  21.1k = 6.0x  ->  19.2k = 5.5x
// (the last step: colliders compare their fields in place instead of writing a key each step,
// the screens' switches are read from the preference store only when it changed, and triggers
// on static bodies keep their boxes between steps).
// What is left of level 65's frame: the game's own Box2D step 4.5k, the trigger scan 3.3k (4.6k
// before the last step), the shape checks and pose pushes into Box2D 2.9k (4.1k), the draw list
// 8.3k, the components' updates 4.1k. Draw submissions per frame: Home 3, "1-20" grid 2, level
// 6, shop 3, result panel 4.
// Allocations per frame: 0 on every screen; the level in play 0.017 (the headless recorder of
// sounds, which a device build does not have).

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "app/App.h"
#include "level-play/GameManager.h"
#include "platform/backend/Backends.h"
#include "platform/backend/IRenderBackend.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WorldState.h"
#include "screens/LevelCompletedPanel.h"
#include "screens/LevelSelectionManager.h"
#include "skins/BallSelectionManager.h"

namespace bw {
namespace {

constexpr int kWarmUpFrames = 90;

AppOptions HeadlessOptions(const char* folder) {
  AppOptions options;
  options.headless = true;
  options.dataDir = (std::filesystem::temp_directory_path() / folder).string();
  std::filesystem::remove_all(options.dataDir);
  return options;
}

// A headless app leaves the draw list out; a player's frame builds it, and that frame is the one
// measured here.
void BuildDrawListAsOnADevice(App& app) { app.Render().SetHeadlessDrawList(true); }

GameManager* LevelController(App& app) {
  Scene* scene = app.GetEngine().ActiveScene();
  GameObject* object = scene ? scene->Find("Shell/GameManager") : nullptr;
  return object ? object->GetComponent<GameManager>() : nullptr;
}

PhysicsWorld* WorldOf(App& app) {
  Scene* scene = app.GetEngine().ActiveScene();
  return scene ? scene->GetSystem<PhysicsWorld>() : nullptr;
}

void Frames(App& app, int count) {
  for (int i = 0; i < count; ++i) app.StepFrame();
}

// The numbered level of the build order with the most bodies in its world once loaded.
std::string HeaviestLevel() {
  App app(HeadlessOptions("bw-bench-heaviest"));
  std::string heaviest;
  std::size_t most = 0;
  for (const std::string& name : app.Scenes().Order().Names()) {
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (!app.LoadScene(name)) continue;
    Frames(app, 2);
    PhysicsWorld* world = WorldOf(app);
    std::size_t bodies = world ? world->BodyCount() : 0;
    if (bodies > most) {
      most = bodies;
      heaviest = name;
    }
  }
  return heaviest;
}

// BALLWORKS_BENCH_LEVEL names the level instead, to compare builds whose heaviest levels differ.
const std::string& HeaviestLevelName() {
  static const std::string name = [] {
    const char* chosen = std::getenv("BALLWORKS_BENCH_LEVEL");
    return chosen && *chosen ? std::string(chosen) : HeaviestLevel();
  }();
  return name;
}

double ThreadMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

// A copy of a Box2D world: every body with its pose, velocities and settings, every fixture with
// its shape, material and filter, the same gravity. No listener and no filter: Box2D alone.
std::unique_ptr<b2World> CopyWorld(const b2World& source) {
  auto copy = std::make_unique<b2World>(source.GetGravity());
  copy->SetAllowSleeping(source.GetAllowSleeping());
  for (const b2Body* body = source.GetBodyList(); body; body = body->GetNext()) {
    b2BodyDef def;
    def.type = body->GetType();
    def.position = body->GetPosition();
    def.angle = body->GetAngle();
    def.linearVelocity = body->GetLinearVelocity();
    def.angularVelocity = body->GetAngularVelocity();
    def.linearDamping = body->GetLinearDamping();
    def.angularDamping = body->GetAngularDamping();
    def.allowSleep = body->IsSleepingAllowed();
    def.awake = body->IsAwake();
    def.fixedRotation = body->IsFixedRotation();
    def.bullet = body->IsBullet();
    def.enabled = body->IsEnabled();
    def.gravityScale = body->GetGravityScale();
    b2Body* made = copy->CreateBody(&def);
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      b2FixtureDef f;
      f.shape = fixture->GetShape();
      f.density = fixture->GetDensity();
      f.friction = fixture->GetFriction();
      f.restitution = fixture->GetRestitution();
      f.restitutionThreshold = fixture->GetRestitutionThreshold();
      f.isSensor = fixture->IsSensor();
      f.filter = fixture->GetFilterData();
      made->CreateFixture(&f);
    }
    if (def.type == b2_dynamicBody) {
      b2MassData mass;
      body->GetMassData(&mass);
      made->SetMassData(&mass);
    }
  }
  return copy;
}

// The heaviest level with the ball released and falling: the app's full headless frame, one
// physics step each, against the bare step of a copy of its world taken at the same moment.
void BM_HeaviestLevelFrameAgainstBareBox2D(benchmark::State& state) {
  const std::string& level = HeaviestLevelName();
  App app(HeadlessOptions("bw-bench-frame"));
  BuildDrawListAsOnADevice(app);
  if (level.empty() || !app.LoadScene(level) || !LevelController(app)) {
    state.SkipWithError("no numbered level loads");
    return;
  }
  Frames(app, 30);
  LevelController(app)->StartGame();
  Frames(app, 10);
  std::unique_ptr<b2World> bare = CopyWorld(WorldOf(app)->State().Box2DWorld());

  // The thread's own CPU time, read once around each run of frames and of steps: a shared,
  // loaded machine does not move the ratio, nor does the clock's own cost. Under
  // `valgrind --tool=callgrind --instr-atstart=no` only these frames and steps are counted, and
  // the instruction counts of App::StepFrame and of this function's own b2World::Step calls give
  // the ratio without any clock.
  CALLGRIND_START_INSTRUMENTATION;
  double start = ThreadMicroseconds();
  for (auto _ : state) app.StepFrame();
  double middle = ThreadMicroseconds();
  for (benchmark::IterationCount i = 0; i < state.iterations(); ++i)
    bare->Step(Time::kFixedDeltaTime, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
  double end = ThreadMicroseconds();
  CALLGRIND_STOP_INSTRUMENTATION;
  const double n = static_cast<double>(state.iterations());
  const double frameUs = (middle - start) / n;
  const double stepUs = (end - middle) / n;
  state.counters["frame_us"] = frameUs;
  state.counters["bare_step_us"] = stepUs;
  state.counters["ratio"] = stepUs > 0 ? frameUs / stepUs : 0;
  state.counters["bodies"] = static_cast<double>(WorldOf(app)->BodyCount());
  state.SetLabel("level " + level);
}
// A run of the sandbox-like levels lasts a few seconds: 300 frames stay inside one run.
BENCHMARK(BM_HeaviestLevelFrameAgainstBareBox2D)->Iterations(300)->Unit(benchmark::kMicrosecond);

// A screen made ready the way a player reaches it; false when it cannot be reached.
using ScreenSetup = std::function<bool(App&)>;

bool HomeScreen(App& app) {
  if (!app.LoadScene("Home")) return false;
  Frames(app, kWarmUpFrames);
  return true;
}

bool LevelGrid(App& app) {
  if (!app.LoadScene("LevelSelection")) return false;
  Frames(app, 2);
  GameObject* object = app.GetEngine().ActiveScene()->Find("LevelSelectionManager");
  auto* manager = object ? object->GetComponent<LevelSelectionManager>() : nullptr;
  if (!manager) return false;
  manager->SelectLevelsRange("1-20");
  Frames(app, kWarmUpFrames);
  return true;
}

bool LevelInPlay(App& app) {
  const std::string& level = HeaviestLevelName();
  if (level.empty() || !app.LoadScene(level) || !LevelController(app)) return false;
  Frames(app, 30);
  LevelController(app)->StartGame();
  Frames(app, 20);
  return true;
}

bool ShopOverHome(App& app) {
  if (!app.LoadScene("Home")) return false;
  Frames(app, 2);
  app.GameWide().Shop().Show();
  Frames(app, kWarmUpFrames);
  return app.GameWide().Shop().IsVisible;
}

// A level whose goal lies right under the platform: the ball reaches it at once, and the
// result panel appears and counts up.
bool ResultPanel(App& app) {
  app.Loader().AddFile("scenes/BenchResult.json", R"({"objects": [
    {"name": "Shell", "prefab": "LevelShell"},
    {"name": "Goal", "prefab": "Goal", "position": [0, 1]}]})");
  if (!app.LoadScene("BenchResult") || !LevelController(app)) return false;
  Frames(app, 30);
  LevelController(app)->StartGame();
  GameObject* panel = app.GetEngine().ActiveScene()->Find("Shell/Canvas/LevelCompletedPanel");
  if (!panel) return false;
  for (int i = 0; i < 600 && !panel->ActiveSelf(); ++i) app.StepFrame();
  if (!panel->ActiveSelf()) return false;
  Frames(app, 150);  // it appears, then counts up for a second
  return true;
}

// Counts what reaches the device and passes it on to a real one.
class CountingBackend : public IRenderBackend {
 public:
  explicit CountingBackend(std::unique_ptr<IRenderBackend> inner) : _inner(std::move(inner)) {}
  PixelSize OutputSize() const override { return _inner->OutputSize(); }
  TextureId CreateTexture(const Image& image) override { return _inner->CreateTexture(image); }
  TextureId CreateBlankTexture(int width, int height) override {
    return _inner->CreateBlankTexture(width, height);
  }
  void DestroyTexture(TextureId texture) override { _inner->DestroyTexture(texture); }
  bool UpdateTexture(TextureId texture, int x, int y, const Image& image, int rim) override {
    return _inner->UpdateTexture(texture, x, y, image, rim);
  }
  void Clear(Color color) override { _inner->Clear(color); }
  void DrawTriangles(TextureId texture, std::span<const Vertex2D> vertices,
                     std::span<const int> indices) override {
    ++draws;
    _inner->DrawTriangles(texture, vertices, indices);
  }
  void Present() override { _inner->Present(); }
  bool ReadPixels(Image& out) override { return _inner->ReadPixels(out); }

  long draws = 0;

 private:
  std::unique_ptr<IRenderBackend> _inner;
};

// Draw submissions per frame on one screen, drawn in software at the default window's size.
void DrawSubmissions(benchmark::State& state, const ScreenSetup& setup) {
  std::string error;
  auto offscreen = Backends::CreateOffscreen(540, 960, &error);
  if (!offscreen) {
    state.SkipWithError(error.c_str());
    return;
  }
  CountingBackend backend(std::move(offscreen));
  App app(HeadlessOptions("bw-bench-draws"));
  app.Render().SetBackend(&backend);
  if (!setup(app)) {
    state.SkipWithError("the screen cannot be reached");
    return;
  }
  backend.draws = 0;
  for (auto _ : state) {
    app.StepFrame();
    app.Render().DrawFrame();
  }
  state.counters["draws/frame"] =
      static_cast<double>(backend.draws) / static_cast<double>(state.iterations());
  app.Render().SetBackend(nullptr);
}

// Heap allocations per frame on one screen, headless, once it has settled.
void AllocationsPerFrame(benchmark::State& state, const ScreenSetup& setup) {
  App app(HeadlessOptions("bw-bench-allocs"));
  BuildDrawListAsOnADevice(app);
  if (!setup(app)) {
    state.SkipWithError("the screen cannot be reached");
    return;
  }
  auto before = bench::AllocationCount();
  bench::TraceAllocations(true);
  for (auto _ : state) app.StepFrame();
  bench::TraceAllocations(false);
  bench::ReportAllocationsPerFrame(state, before);
}

#define BW_SCREEN_BENCHES(Screen)                                                                    \
  BENCHMARK_CAPTURE(DrawSubmissions, Screen, Screen)->Iterations(60)->Unit(benchmark::kMicrosecond); \
  BENCHMARK_CAPTURE(AllocationsPerFrame, Screen, Screen)->Iterations(120)->Unit(benchmark::kMicrosecond)

BW_SCREEN_BENCHES(HomeScreen);
BW_SCREEN_BENCHES(LevelGrid);
BW_SCREEN_BENCHES(LevelInPlay);
BW_SCREEN_BENCHES(ShopOverHome);
BW_SCREEN_BENCHES(ResultPanel);

}  // namespace
}  // namespace bw
