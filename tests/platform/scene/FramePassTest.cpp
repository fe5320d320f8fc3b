#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Engine.h"

namespace bw {
namespace {

std::vector<std::string> gFrameCalls;

// Works in the passes it overrides, and says so.
class Worker : public Component {
 public:
  explicit Worker(std::string name, bool fixed = true, bool late = true)
      : _name(std::move(name)), _fixed(fixed), _late(late) {}

 protected:
  void Update() override { gFrameCalls.push_back("update " + _name); }
  void FixedUpdate() override {
    if (_fixed) gFrameCalls.push_back("fixed " + _name);
  }
  void LateUpdate() override {
    if (_late) gFrameCalls.push_back("late " + _name);
  }

 private:
  std::string _name;
  bool _fixed, _late;
};

// Has no work in any pass.
class Idle : public Component {};

// Only what overrides a pass is called in it, in the order the components were enabled, frame
// after frame and after components come and go.
TEST(FramePasses, KeepTheirOrderWhileComponentsWithoutWorkLeaveThem) {
  Engine engine;
  Scene& scene = engine.SetActiveScene(std::make_unique<Scene>("Passes"));
  GameObject& a = scene.CreateObject("A");
  a.AddComponent<Idle>();
  a.AddComponent<Worker>("a");
  scene.CreateObject("Idle").AddComponent<Idle>();
  GameObject& b = scene.CreateObject("B");
  b.AddComponent<Worker>("b", false, true);
  scene.StartScene();

  const std::vector<std::string> frame{"fixed a", "update a", "update b", "late a", "late b"};
  for (int i = 0; i < 3; ++i) {
    gFrameCalls.clear();
    engine.RunFrames(1);
    EXPECT_EQ(gFrameCalls, frame) << "frame " << i;
  }

  // Enabled again, A comes after B, as it would have before.
  a.SetActive(false);
  a.SetActive(true);
  scene.CreateObject("Late idle").AddComponent<Idle>();
  engine.RunFrames(1);
  gFrameCalls.clear();
  engine.RunFrames(1);
  EXPECT_EQ(gFrameCalls, (std::vector<std::string>{"fixed a", "update b", "update a", "late b", "late a"}));
}

}  // namespace
}  // namespace bw
