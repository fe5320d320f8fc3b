#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backend/Backends.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace bw::testing {

/// A started scene with a render system of `screen` size (no backend until `Offscreen`), the
/// UI system over it and one canvas with a 1080 × 1920 reference.
struct UiScene {
  Engine engine;
  RenderSystem render{engine};
  std::unique_ptr<IRenderBackend> backend;
  std::unique_ptr<UiSystem> ui;
  Scene* scene = nullptr;
  Canvas* canvas = nullptr;

  explicit UiScene(PixelSize screen = {1080, 1920}) {
    render.SetScreenSize(screen);
    scene = &engine.SetActiveScene(std::make_unique<Scene>("Ui"));
    scene->StartScene();
    GameObject& root = scene->CreateObject("Canvas");
    canvas = &root.AddComponent<Canvas>();
    root.AddComponent<RectTransform>();
    ui = std::make_unique<UiSystem>(engine, render, BALLWORKS_ASSETS_DIR);
  }
  ~UiScene() {
    ui.reset();
    render.SetBackend(nullptr);
  }

  /// Draws into a picture of the screen's size from now on.
  void Offscreen() {
    PixelSize size = render.ScreenSize();
    backend = Backends::CreateOffscreen(size.width, size.height);
    ASSERT_TRUE(backend);
    render.SetBackend(backend.get());
    ui->Refresh();
  }

  /// The frame as drawn now.
  Image Draw() {
    render.BuildFrame();
    render.DrawFrame();
    Image picture;
    EXPECT_TRUE(backend->ReadPixels(picture));
    return picture;
  }

  /// A UI element under `parent` (the canvas when null).
  RectTransform& Element(const std::string& name, GameObject* parent = nullptr) {
    GameObject& o = (parent ? *parent : canvas->GetGameObject()).CreateChild(name);
    return o.AddComponent<RectTransform>();
  }
};

}  // namespace bw::testing
