#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/input/HitArea.h"
#include "platform/input/IScreenToWorld.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TapGesture.h"
#include "platform/input/TransformGesture.h"
#include "platform/runtime/Engine.h"

namespace {

using namespace bw;

class BenchView : public IScreenToWorld {
 public:
  Vec2 ScreenToWorld(Vec2 s) const override { return {(s.x - 540.0f) / 100.0f, (960.0f - s.y) / 100.0f}; }
  Vec2 WorldToScreen(Vec2 w) const override { return {540.0f + w.x * 100.0f, 960.0f - w.y * 100.0f}; }
};

/// A busy level: `pieces` draggable pieces on a grid, as many decorative children without
/// gestures, and a small UI strip on top.
struct BusyScene {
  Engine engine;
  BenchView view;
  InputSystem input{engine};
  TransformGesture* target = nullptr;

  explicit BusyScene(int pieces) {
    Scene& scene = engine.SetActiveScene(std::make_unique<Scene>("Bench"));
    scene.StartScene();
    input.SetView(&view);
    for (int i = 0; i < pieces; ++i) {
      GameObject& o = scene.CreateObject("Piece " + std::to_string(i));
      o.GetTransform().SetPosition(
          {static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) * 0.5f - 8.0f});
      o.AddComponent<HitArea>().radius = 0.2f;
      o.AddComponent<TapGesture>();
      auto& drag = o.AddComponent<TransformGesture>();
      if (i == 0) target = &drag;
      o.CreateChild("Sprite").AddComponent<HitArea>();
    }
    for (int i = 0; i < 8; ++i) {
      GameObject& ui = scene.CreateObject("Tray entry " + std::to_string(i));
      auto& area = ui.AddComponent<HitArea>();
      area.space = EHitSpace::Screen;
      area.center = {70.0f + i * 135.0f, 1850.0f};
      area.radius = 60.0f;
      ui.AddComponent<TapGesture>();
    }
  }
};

// Landing a finger: the walk of the scenes and the hit tests, then the lift.
void BM_TouchDownAndUp(benchmark::State& state) {
  BusyScene s(static_cast<int>(state.range(0)));
  Vec2 at = s.view.WorldToScreen({-4.5f, -8.0f});
  double t = 0.0;
  for (auto _ : state) {
    s.input.Push({EPointerPhase::Down, 0, at, t});
    s.input.Push({EPointerPhase::Up, 0, at, t});
    s.input.Process();
    t += 1.0 / 60.0;
  }
}
BENCHMARK(BM_TouchDownAndUp)->Arg(50)->Arg(300);

// A steady frame of a drag under way: one move, one update to the owning gesture.
void BM_DragFrame(benchmark::State& state) {
  BusyScene s(static_cast<int>(state.range(0)));
  int updates = 0;
  s.target->Changed.Subscribe([&](const WorldDragEvent&) { ++updates; });
  Vec2 at = s.view.WorldToScreen({-4.5f, -8.0f});
  s.input.Push({EPointerPhase::Down, 0, at, 0.0});
  s.input.Process();
  // Past the threshold before timing, so that every timed frame is an update of a drag.
  float dx = 100.0f;
  s.input.Push({EPointerPhase::Move, 0, at + Vec2{dx, 0.0f}, 0.0});
  s.input.Process();
  double t = 0.0;
  for (auto _ : state) {
    dx += 1.0f;
    s.input.Push({EPointerPhase::Move, 0, at + Vec2{dx, 0.0f}, t});
    s.input.Process();
    t += 1.0 / 60.0;
  }
  benchmark::DoNotOptimize(updates);
  if (updates == 0) state.SkipWithError("the drag never began");
}
BENCHMARK(BM_DragFrame)->Arg(300);

}  // namespace
