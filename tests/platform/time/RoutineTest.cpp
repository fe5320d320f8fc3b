/*
 * Drives routines frame by frame through a real Engine and checks when each wait ends. Waiter's
 * coroutines record their progress in stage, so a test starts one, runs a number of frames and
 * reads how far it got. The fixture gives every routine test a fresh engine, scene and object; the
 * last test exercises Time alone.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Engine.h"
#include "platform/time/AsyncOperation.h"

namespace bw {
namespace {

class Waiter : public Component {
 public:
  int stage = 0;
  bool flag = false;
  RoutineHandle handle;

  Routine WaitThenMark(float seconds) {
    stage = 1;
    co_await WaitForSeconds(seconds);
    stage = 2;
    co_await NextFrame();
    stage = 3;
  }
  Routine WaitForFlag() {
    co_await WaitUntil([this] { return flag; });
    stage = 10;
  }
  Routine StopsItself() {
    // A routine runs to its first wait inside StartRoutine, before the caller has stored the
    // returned handle. This wait lets the assignment happen first, so StopRoutine gets the right
    // handle.
    co_await NextFrame();
    StopRoutine(handle);
    stage = 20;  // a routine that stops itself still finishes the step it is in
    co_await NextFrame();
    stage = 21;
  }
  Routine WaitRealtime(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    stage = 30;
  }
};

// An operation that the test completes by hand.
struct Op : AsyncOperation {
  bool done = false;
  bool IsDone() const override { return done; }
};

class RoutineFixture : public ::testing::Test {
 protected:
  Engine engine;
  Waiter* waiter = nullptr;
  GameObject* object = nullptr;
  void SetUp() override {
    Scene& s = engine.SetActiveScene(std::make_unique<Scene>("Test"));
    s.StartScene();
    object = &s.CreateObject("Waiter");
    waiter = &object->AddComponent<Waiter>();
  }
};

TEST_F(RoutineFixture, WaitsGameTimeThenAFrame) {
  waiter->handle = waiter->StartRoutine(waiter->WaitThenMark(0.5f));
  EXPECT_EQ(waiter->stage, 1) << "a routine runs up to its first wait at once";
  // 29 frames make about 0.483 s, just short of the wait.
  engine.RunFrames(29);
  EXPECT_EQ(waiter->stage, 1);
  engine.RunFrames(1);
  EXPECT_EQ(waiter->stage, 2) << "30 frames of 1/60 s make 0.5 s";
  engine.RunFrames(1);
  EXPECT_EQ(waiter->stage, 3);
  EXPECT_FALSE(waiter->IsRoutineRunning(waiter->handle));
}

TEST_F(RoutineFixture, FreezesAtTimeScaleZeroButRealtimeWaitsGoOn) {
  waiter->StartRoutine(waiter->WaitThenMark(0.1f));
  Waiter& other = object->AddComponent<Waiter>();
  other.StartRoutine(other.WaitRealtime(0.1f));
  engine.GetTime().SetTimeScale(0);
  // Two seconds of real time: plenty for the 0.1 s realtime wait, but none of it counts for the
  // scaled one, which still needs its full six frames below.
  engine.RunFrames(120);
  EXPECT_EQ(waiter->stage, 1);
  EXPECT_EQ(other.stage, 30);
  engine.GetTime().SetTimeScale(1);
  engine.RunFrames(6);
  EXPECT_EQ(waiter->stage, 2);
}

TEST_F(RoutineFixture, EndsWhenTheObjectIsDeactivatedOrDestroyed) {
  RoutineHandle h = waiter->StartRoutine(waiter->WaitThenMark(0.1f));
  object->SetActive(false);
  // No frame runs in between, so deactivating must end the routine at once.
  EXPECT_FALSE(waiter->IsRoutineRunning(h));
  object->SetActive(true);
  engine.RunFrames(30);
  EXPECT_EQ(waiter->stage, 1) << "reactivating does not bring a routine back";

  h = waiter->StartRoutine(waiter->WaitThenMark(0.1f));
  GameObject::Destroy(*object);
  engine.RunFrames(30);
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineFixture, WaitsForAConditionOrAnOperationAndCanStopItself) {
  waiter->StartRoutine(waiter->WaitForFlag());
  engine.RunFrames(5);
  EXPECT_EQ(waiter->stage, 0);
  waiter->flag = true;
  engine.RunFrames(1);
  EXPECT_EQ(waiter->stage, 10);

  waiter->handle = waiter->StartRoutine(waiter->StopsItself());
  // Had the stop failed, the second of these frames would have set stage to 21.
  engine.RunFrames(3);
  EXPECT_EQ(waiter->stage, 20);
  EXPECT_EQ(engine.Routines().Count(), 0u);

  Op op;
  struct OpWaiter {
    // The coroutine keeps references, not copies, so op and out must outlive it.
    static Routine Run(const Op& op, int& out) {
      co_await WaitFor(op);
      out = 1;
    }
  };
  int out = 0;
  waiter->StartRoutine(OpWaiter::Run(op, out));
  engine.RunFrames(3);
  EXPECT_EQ(out, 0);
  op.done = true;
  engine.RunFrames(1);
  EXPECT_EQ(out, 1);
}

TEST(Time, FixedStepsCatchUpBoundedly) {
  Time t;
  EXPECT_EQ(t.BeginFrame(Time::kFixedDeltaTime), 1);
  // Half a step yields nothing but is carried over, so the next half completes one step. The calls
  // share one Time, and their order matters.
  EXPECT_EQ(t.BeginFrame(Time::kFixedDeltaTime * 0.5f), 0);
  EXPECT_EQ(t.BeginFrame(Time::kFixedDeltaTime * 0.5f), 1);
  EXPECT_EQ(t.BeginFrame(1.0f), Time::kMaxCatchUpSteps) << "a long stall catches up only so far";
  EXPECT_EQ(t.BeginFrame(Time::kFixedDeltaTime), 1) << "and the rest of the stall is dropped";
  t.SetTimeScale(0);
  EXPECT_EQ(t.BeginFrame(Time::kFixedDeltaTime), 0);
  EXPECT_FLOAT_EQ(t.DeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(t.UnscaledDeltaTime(), Time::kFixedDeltaTime);
}

}  // namespace
}  // namespace bw
