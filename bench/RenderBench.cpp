#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/backend/Backends.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"

namespace {

using namespace bw;

/// A busy board: `count` renderers, a fifth of them off screen, half of them children of
/// other objects, over a few sorting orders, plus objects with nothing to draw.
struct BusyBoard {
  // The backend outlives the render system, which holds textures made on it.
  std::unique_ptr<IRenderBackend> backend;
  Engine engine;
  RenderSystem render{engine};

  explicit BusyBoard(int count, bool draws = false) {
    if (draws) {
      backend = Backends::CreateOffscreen(540, 960);
      render.SetBackend(backend.get());
    }
    Scene& scene = engine.SetActiveScene(std::make_unique<Scene>("Bench"));
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>();
    auto sprite = std::make_shared<const Sprite>(
        "Piece", std::make_shared<const Image>(32, 32, Rgba8{200, 100, 50, 255}));
    GameObject* parent = nullptr;
    for (int i = 0; i < count; ++i) {
      GameObject& o = i % 2 == 1 && parent ? parent->CreateChild("Part " + std::to_string(i))
                                           : scene.CreateObject("Piece " + std::to_string(i));
      float x = static_cast<float>(i % 10) - 4.5f + (i % 5 == 0 ? 12.0f : 0.0f);
      o.GetTransform().SetLocalPose({x, static_cast<float>(i / 10) * 0.7f - 7.0f},
                                    static_cast<float>(i * 7 % 360), {1, 1});
      auto& r = o.AddComponent<SpriteRenderer>();
      if (i % 3 == 0) {
        r.shape = EShape::Circle;
        r.shapeSize = {0.5f, 0.5f};
      } else {
        r.sprite = sprite;
      }
      r.sortingOrder = i % 4;
      o.CreateChild("Empty");
      parent = &o;
    }
    render.PrepareScene(scene);
    scene.StartScene();
    engine.RunFrames(1);
  }
};

// The end-of-frame work of drawing: gathering, visibility, culling and sorting.
void BM_BuildDrawList(benchmark::State& state) {
  BusyBoard board(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    board.render.BuildFrame();
    benchmark::DoNotOptimize(board.render.List().Size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildDrawList)->Arg(200)->Arg(1000);

// A whole headless frame of the same board, the draw list included.
void BM_HeadlessFrame(benchmark::State& state) {
  BusyBoard board(static_cast<int>(state.range(0)));
  for (auto _ : state) board.engine.RunFrames(1);
}
BENCHMARK(BM_HeadlessFrame)->Arg(200);

// Putting the list on a 540 × 960 picture in software, as screenshots do.
void BM_DrawOffscreen(benchmark::State& state) {
  BusyBoard board(static_cast<int>(state.range(0)), true);
  for (auto _ : state) {
    board.render.DrawFrame();
    board.backend->Present();
  }
}
BENCHMARK(BM_DrawOffscreen)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
