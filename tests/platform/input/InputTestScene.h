#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/input/HitArea.h"
#include "platform/input/IScreenToWorld.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/runtime/Engine.h"

namespace bw::testing {

/// A portrait screen of 1080 × 1920 pixels looking at the board with `pixelsPerUnit` pixels to
/// a world unit, the world origin at the screen's centre.
class TestView : public IScreenToWorld {
 public:
  float pixelsPerUnit = 100.0f;
  Vec2 cameraPosition{};

  Vec2 ScreenToWorld(Vec2 s) const override {
    return cameraPosition + Vec2{(s.x - 540.0f) / pixelsPerUnit, (960.0f - s.y) / pixelsPerUnit};
  }
  Vec2 WorldToScreen(Vec2 w) const override {
    Vec2 d = w - cameraPosition;
    return {540.0f + d.x * pixelsPerUnit, 960.0f - d.y * pixelsPerUnit};
  }
};

/// A started scene, an input system looking through `view` and a script feeding it. The screen
/// density is 254 dpi, so one centimetre is 100 pixels.
struct InputScene : ::testing::Test {
  Engine engine;
  TestView view;
  InputSystem input{engine};
  ScriptedPointer finger{&view};
  Scene* scene = nullptr;

  void SetUp() override {
    scene = &engine.SetActiveScene(std::make_unique<Scene>("Input"));
    scene->StartScene();
    input.SetView(&view);
    input.SetScreenDpi(254.0f);
    input.AddSource(finger);
  }

  /// An object on the board with a round hit area.
  GameObject& BoardObject(const std::string& name, Vec2 position, float radius = 0.5f) {
    GameObject& o = scene->CreateObject(name);
    o.GetTransform().SetPosition(position);
    auto& area = o.AddComponent<HitArea>();
    area.radius = radius;
    return o;
  }

  /// A UI rectangle in screen pixels.
  GameObject& UiObject(const std::string& name, Vec2 centerPx, Vec2 sizePx) {
    GameObject& o = scene->CreateObject(name);
    auto& area = o.AddComponent<HitArea>();
    area.space = EHitSpace::Screen;
    area.shape = EHitShape::Box;
    area.center = centerPx;
    area.size = sizePx;
    return o;
  }

  /// Runs frames until the script has played out, plus one.
  void Play() { input.RunFrames(static_cast<int>(finger.LastFrame() - engine.GetTime().FrameCount()) + 2); }
};

}  // namespace bw::testing
