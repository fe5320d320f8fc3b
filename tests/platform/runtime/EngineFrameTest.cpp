/*
 * Drives a whole engine frame by frame and checks what happens inside a frame and in which order.
 * The fixture supplies an engine with one started scene, and the tests push it forward with
 * RunFrames or Frame. The first two tests look at subscriptions and tweens tied to a game object:
 * they follow game time and end with the object. The last one hands a single log to a device, two
 * services and a component, so the order of its entries shows the order of the stages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/rx/Subject.h"
#include "platform/scene/DisposeWith.h"
#include "platform/time/Routine.h"
#include "platform/tween/TransformTweens.h"

namespace bw {
namespace {

// GoogleTest builds a new fixture for each test, so game time, scene and services start afresh.
// The engine owns the scene; the raw pointer is a shortcut to it and holds as long as that scene
// stays loaded.
struct EngineFrame : ::testing::Test {
  Engine engine;
  Scene* scene = nullptr;
  void SetUp() override {
    scene = &engine.SetActiveScene(std::make_unique<Scene>("Test"));
    scene->StartScene();
  }
};

// The frame step follows from the numbers: 29 frames fall short of 0.5 s and the 30th reaches it,
// which makes a frame 1/60 s.
TEST_F(EngineFrame, StreamDelaysAndTweensRunOnTheEnginesGameTime) {
  rx::Subject<int> fired;
  std::vector<int> got;
  GameObject& holder = scene->CreateObject("Holder");
  DisposeWith(
      fired.AsObservable().Delay(0.5f).ObserveOnMainThread().Subscribe([&](int v) { got.push_back(v); }),
      holder);
  // With linear easing the position is proportional to the time passed, so after 0.5 s of the 1 s
  // tween x is 3 * 0.5 = 1.5.
  Tween move = TransformTweens::MoveLocal(holder.GetTransform(), {3, 0}, 1.0f).SetEase(EEase::Linear);

  fired.OnNext(7);
  engine.RunFrames(29);
  EXPECT_TRUE(got.empty());
  engine.RunFrames(1);
  EXPECT_EQ(got, std::vector<int>{7}) << "0.5 s of frames, handed to the update pass of the same frame";
  EXPECT_NEAR(holder.GetTransform().LocalPosition().x, 1.5f, 1e-3f);

  engine.GetTime().SetTimeScale(0);
  // Sent while game time stands still, so the whole 0.5 s delay of this value is still ahead when
  // the scale goes back to 1.
  fired.OnNext(8);
  engine.RunFrames(60);
  EXPECT_EQ(got.size(), 1u) << "a pause freezes the delay";
  EXPECT_NEAR(holder.GetTransform().LocalPosition().x, 1.5f, 1e-3f) << "and the tween";
  engine.GetTime().SetTimeScale(1);
  // These 30 frames finish both waits: the 8 has had its 0.5 s, and the tween has had 0.5 + 0.5 =
  // 1 s, so it completes and is no longer active.
  engine.RunFrames(30);
  EXPECT_EQ(got, (std::vector<int>{7, 8}));
  EXPECT_FALSE(move.IsActive());
}

TEST_F(EngineFrame, ObjectDeathEndsItsSubscriptionsAndTweens) {
  rx::Subject<int> fired;
  int got = 0;
  GameObject& holder = scene->CreateObject("Holder");
  DisposeWith(fired.AsObservable().Subscribe([&](int) { ++got; }), holder);
  // One turn takes a second and the tween loops, so it cannot have ended by itself in the four
  // frames this test runs.
  Tween spin = TransformTweens::RotateLocal(holder.GetTransform(), 360, 1.0f, ERotateMode::Add).SetLoops(-1);
  engine.RunFrames(2);
  fired.OnNext(1);
  GameObject::Destroy(holder);
  // Frames pass before the second value is sent, which gives a removal put off to the end of the
  // frame time to happen.
  engine.RunFrames(2);
  fired.OnNext(2);
  EXPECT_EQ(got, 1);
  EXPECT_FALSE(spin.IsActive()) << "a tween dies with its target";
}

// Notes each stage of the frame it sees, from a device, services and a component.
struct FrameLog {
  // One list written by all the loggers, so the position of an entry tells its order across
  // different objects. The test clears it between frames.
  std::vector<std::string> calls;
};

class LoggingDevice : public IFrameDevice {
 public:
  explicit LoggingDevice(FrameLog& log) : _log(log) {}
  bool ReadInput() override {
    _log.calls.push_back("input");
    return goOn;
  }
  void Draw() override { _log.calls.push_back("draw"); }
  // The answer ReadInput gives. When it is false, Frame stops after the input stage and returns
  // false itself.
  bool goOn = true;

 private:
  FrameLog& _log;
};

class LoggingService : public FrameService {
 public:
  LoggingService(FrameLog& log, std::string name, EDrawPart part)
      : _log(log), _name(std::move(name)), _part(part) {}
  void AfterUpdate(const Time&) override { _log.calls.push_back("after update " + _name); }
  // Ranks the service among the draw lists. AfterUpdate ignores this rank and goes by the order in
  // which the services were added.
  EDrawPart DrawPart() const override { return _part; }
  void BuildDrawList(const Time&) override { _log.calls.push_back("draw list " + _name); }

 private:
  FrameLog& _log;
  std::string _name;
  EDrawPart _part;
};

class LoggingComponent : public Component {
 public:
  // Set by the test after AddComponent has returned. That is early enough because Start waits for
  // the next frame; a Start run inside AddComponent would find null here.
  FrameLog* log = nullptr;

 protected:
  void Start() override { log->calls.push_back("start"); }
  void FixedUpdate() override { log->calls.push_back("fixed"); }
  // Starts a new routine and queues a new callback on each update, so a later frame logs the same
  // stages as the first.
  void Update() override {
    log->calls.push_back("update");
    StartRoutine(NoteRoutinePass());
    // The callback keeps a bare pointer to this component and runs later in the same frame, after
    // LateUpdate.
    GetEngine()->AtEndOfFrame([this] { log->calls.push_back("end of frame"); });
  }
  void LateUpdate() override { log->calls.push_back("late update"); }

 private:
  // Resumes in the routines' pass that follows its start.
  Routine NoteRoutinePass() {
    co_await NextFrame();
    log->calls.push_back("routine");
  }
};

TEST_F(EngineFrame, RunsItsStagesInOrderWithTheBoardsDrawListBeforeTheInterfaces) {
  FrameLog log;
  LoggingDevice device(log);
  // Added in the opposite order of their parts.
  LoggingService ui(log, "interface", EDrawPart::Interface);
  LoggingService board(log, "board", EDrawPart::Board);
  engine.AddService(ui);
  engine.AddService(board);
  scene->CreateObject("Logger").AddComponent<LoggingComponent>().log = &log;

  EXPECT_TRUE(engine.Frame(Time::kFixedDeltaTime, &device));
  const std::vector<std::string> stages{"input",
                                        "fixed",
                                        "update",
                                        "routine",
                                        "after update interface",
                                        "after update board",
                                        "late update",
                                        "end of frame",
                                        "draw list board",
                                        "draw list interface",
                                        "draw"};
  std::vector<std::string> first = stages;
  // Start runs once, so the first frame has one entry more than the later ones, at index 1 between
  // "input" and "fixed".
  first.insert(first.begin() + 1, "start");
  EXPECT_EQ(log.calls, first) << "a new component starts before the fixed steps";

  log.calls.clear();
  engine.Frame(Time::kFixedDeltaTime, &device);
  EXPECT_EQ(log.calls, stages);

  // A device that stops the frame (the window closed) gets nothing else run.
  log.calls.clear();
  device.goOn = false;
  const long before = engine.GetTime().FrameCount();
  EXPECT_FALSE(engine.Frame(Time::kFixedDeltaTime, &device));
  EXPECT_EQ(log.calls, std::vector<std::string>{"input"});
  EXPECT_EQ(engine.GetTime().FrameCount(), before);

  // Without a device the frame runs the same stages but reads and draws nothing.
  log.calls.clear();
  engine.RunFrames(1);
  EXPECT_EQ(log.calls.front(), "fixed");
  EXPECT_EQ(log.calls.back(), "draw list interface");
  // The services are locals of this test, while the engine belongs to the fixture and outlives
  // them, so they are taken out before they are destroyed.
  engine.RemoveService(ui);
  engine.RemoveService(board);
}

}  // namespace
}  // namespace bw
