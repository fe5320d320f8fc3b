#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "AnimationTestScene.h"

namespace bw::testing {
namespace {

// A panel's controller read while its scene loads: its first appearance, frames later, reads no
// file (here the file is gone by then) and still plays.
TEST_F(AnimationScene, APreloadedControllerNeedsNoFileAtFirstUse) {
  const auto root = std::filesystem::temp_directory_path() /
                    ("ballworks-preload-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(root / "animations");
  std::ofstream(root / "animations" / "Panel.json") << R"({"states": [{"name": "Shown"}]})";
  AnimatorControllerLibrary library{root, "assets"};

  GameObject& panel = scene->CreateObject("Panel");
  panel.SetActive(false);  // created hidden, as the result panel is
  auto& animator = panel.AddComponent<Animator>();
  animator.UseLibrary(library);
  animator.controller = "Panel";
  animator.Preload();
  std::filesystem::remove_all(root);

  engine.RunFrames(3);
  panel.SetActive(true);
  engine.RunFrames(1);
  EXPECT_TRUE(animator.Ready()) << animator.Error();
  EXPECT_TRUE(animator.IsInState("Shown"));
}

}  // namespace
}  // namespace bw::testing
