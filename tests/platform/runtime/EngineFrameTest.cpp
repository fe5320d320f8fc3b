#include <gtest/gtest.h>

#include "platform/rx/Subject.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/DisposeWith.h"
#include "platform/tween/TransformTweens.h"

namespace bw {
namespace {

struct EngineFrame : ::testing::Test {
  Engine engine;
  Scene* scene = nullptr;
  void SetUp() override {
    scene = &engine.SetActiveScene(std::make_unique<Scene>("Test"));
    scene->StartScene();
  }
};

TEST_F(EngineFrame, StreamDelaysAndTweensRunOnTheEnginesGameTime) {
  rx::Subject<int> fired;
  std::vector<int> got;
  GameObject& holder = scene->CreateObject("Holder");
  DisposeWith(fired.AsObservable().Delay(0.5f).ObserveOnMainThread().Subscribe([&](int v) { got.push_back(v); }),
              holder);
  Tween move = TransformTweens::MoveLocal(holder.GetTransform(), {3, 0}, 1.0f).SetEase(EEase::Linear);

  fired.OnNext(7);
  engine.RunFrames(29);
  EXPECT_TRUE(got.empty());
  engine.RunFrames(1);
  EXPECT_EQ(got, std::vector<int>{7}) << "0.5 s of frames, handed to the update pass of the same frame";
  EXPECT_NEAR(holder.GetTransform().LocalPosition().x, 1.5f, 1e-3f);

  engine.GetTime().SetTimeScale(0);
  fired.OnNext(8);
  engine.RunFrames(60);
  EXPECT_EQ(got.size(), 1u) << "a pause freezes the delay";
  EXPECT_NEAR(holder.GetTransform().LocalPosition().x, 1.5f, 1e-3f) << "and the tween";
  engine.GetTime().SetTimeScale(1);
  engine.RunFrames(30);
  EXPECT_EQ(got, (std::vector<int>{7, 8}));
  EXPECT_FALSE(move.IsActive());
}

TEST_F(EngineFrame, ObjectDeathEndsItsSubscriptionsAndTweens) {
  rx::Subject<int> fired;
  int got = 0;
  GameObject& holder = scene->CreateObject("Holder");
  DisposeWith(fired.AsObservable().Subscribe([&](int) { ++got; }), holder);
  Tween spin = TransformTweens::RotateLocal(holder.GetTransform(), 360, 1.0f, ERotateMode::Add).SetLoops(-1);
  engine.RunFrames(2);
  fired.OnNext(1);
  GameObject::Destroy(holder);
  engine.RunFrames(2);
  fired.OnNext(2);
  EXPECT_EQ(got, 1);
  EXPECT_FALSE(spin.IsActive()) << "a tween dies with its target";
}

}  // namespace
}  // namespace bw
