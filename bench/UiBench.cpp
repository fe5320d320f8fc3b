#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <string>

#include "AllocationCounter.h"
#include "platform/backend/Backends.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace bw;

/// A target that takes the triangles and draws nothing: what the UI itself costs, without the
/// pixels.
class NullBackend : public IRenderBackend {
 public:
  PixelSize OutputSize() const override { return {540, 960}; }
  TextureId CreateTexture(const Image&) override { return ++_next; }
  void DestroyTexture(TextureId) override {}
  void Clear(Color) override {}
  void DrawTriangles(TextureId, std::span<const Vertex2D> vertices, std::span<const int>) override {
    benchmark::DoNotOptimize(vertices.data());
  }
  void Present() override {}
  bool ReadPixels(Image&) override { return false; }

 private:
  TextureId _next = 0;
};

/// A level's overlay: `rows` rows of a panel with a filled gauge, a label and a button.
struct Overlay {
  std::unique_ptr<IRenderBackend> backend;
  Engine engine;
  RenderSystem render{engine};
  std::unique_ptr<UiSystem> ui;
  InputSystem input{engine};

  Overlay(int rows, bool drawPixels) {
    backend = drawPixels ? Backends::CreateOffscreen(540, 960) : std::make_unique<NullBackend>();
    render.SetBackend(backend.get());
    Scene& scene = engine.SetActiveScene(std::make_unique<Scene>("Bench"));
    scene.StartScene();
    GameObject& root = scene.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<RectTransform>();
    for (int i = 0; i < rows; ++i) {
      GameObject& row = root.CreateChild("Row " + std::to_string(i));
      auto& rt = row.AddComponent<RectTransform>();
      rt.anchorMin = {0, 1};
      rt.anchorMax = {1, 1};
      rt.pivot = {0.5f, 1};
      rt.anchoredPosition = {0, -100.0f * static_cast<float>(i)};
      rt.sizeDelta = {-40, 90};
      row.AddComponent<UiImage>().color = Color{0.9f, 0.9f, 0.9f, 1};
      GameObject& gauge = row.CreateChild("Gauge");
      gauge.AddComponent<RectTransform>().SetStretch({0, 0}, {0.5f, 1});
      auto& fill = gauge.AddComponent<UiImage>();
      fill.type = EImageType::Filled;
      fill.fillMethod = EFillMethod::Radial360;
      fill.fillAmount = 0.3f + 0.05f * static_cast<float>(i % 10);
      GameObject& label = row.CreateChild("Label");
      label.AddComponent<RectTransform>().SetStretch({0.5f, 0}, {0.8f, 1});
      label.AddComponent<Text>().text = "Level " + std::to_string(i + 1);
      GameObject& button = row.CreateChild("Play");
      button.AddComponent<RectTransform>().SetStretch({0.8f, 0}, {1, 1});
      button.AddComponent<UiImage>();
      button.AddComponent<Button>();
    }
    ui = std::make_unique<UiSystem>(engine, render, BALLWORKS_ASSETS_DIR);
  }
  ~Overlay() {
    ui.reset();
    render.SetBackend(nullptr);
  }
};

/// Drawing the overlay once its texts are cached: the steady cost of the UI in a frame, with
/// the software renderer's pixels (second argument 1) or without them (0). Without pixels, 16
/// rows took 31 µs a frame before objects remembered their component lookups, 9 µs after
/// (2026-12-26, release).
void BM_UiDrawOverlay(benchmark::State& state) {
  Overlay overlay(static_cast<int>(state.range(0)), state.range(1) != 0);
  overlay.render.BuildFrame();
  overlay.render.DrawFrame();
  auto before = bench::AllocationCount();
  for (auto _ : state) {
    overlay.ui->BuildDrawList(overlay.engine.GetTime());
    overlay.render.DrawFrame();
  }
  bench::ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_UiDrawOverlay)->ArgsProduct({{0, 4, 16}, {0, 1}});

/// Finding what a finger lands on among the overlay's graphics.
void BM_UiPick(benchmark::State& state) {
  Overlay overlay(static_cast<int>(state.range(0)), false);
  float y = 10.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(overlay.input.Pick({500.0f, y}));
    y = y > 900.0f ? 10.0f : y + 37.0f;
  }
}
BENCHMARK(BM_UiPick)->Arg(4)->Arg(16);

}  // namespace
