#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLibrary.h"
#include "platform/animation/AnimatorControllerReader.h"
#include "platform/animation/IColorTarget.h"
#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"

namespace bw::testing {

/// Stands in for a sprite renderer: a colour, and how often the animator wrote it.
class ColorProbe : public Component, public IColorTarget {
 public:
  Color color = Color::White();
  int writes = 0;
  Color GetColor() const override { return color; }
  void SetColor(Color c) override {
    color = c;
    ++writes;
  }
};

/// A started scene with an engine whose frames are exactly 1/60 s.
struct AnimationScene : ::testing::Test {
  Engine engine;
  Scene* scene = nullptr;
  /// The game's own controllers.
  AnimatorControllerLibrary gameAssets{BALLWORKS_ASSETS_DIR};

  void SetUp() override {
    scene = &engine.SetActiveScene(std::make_unique<Scene>("Animation"));
    scene->StartScene();
  }

  /// A controller written in the test; fails the test when it does not read.
  static std::shared_ptr<const AnimatorController> Controller(std::string_view json) {
    auto result = AnimatorControllerReader::ReadText(json, "test.json");
    EXPECT_EQ(result.error, "");
    return result.controller;
  }

  Animator& AnimatorOn(GameObject& object, std::string_view json) {
    auto& animator = object.AddComponent<Animator>();
    animator.SetController(Controller(json));
    return animator;
  }
};

}  // namespace bw::testing
