/*
 * Plays scripted finger movements against gestures on board and UI objects and checks the events
 * they raise. A test places an object, adds a gesture, subscribes, scripts touches for given
 * frames and lets Play run them; what the handlers gathered is compared afterwards. World drags
 * and turns are given in world units, which the view turns into screen pixels, whereas the UI
 * cases work in pixels throughout. Loops that reuse the engine start each script at the frame
 * after the current one, as the frame count keeps running.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ExpectNear.h"
#include "InputTestScene.h"
#include "platform/input/PinnedTransformGesture.h"
#include "platform/input/ScreenTransformGesture.h"
#include "platform/input/TapGesture.h"
#include "platform/input/TransformGesture.h"

namespace bw {
namespace {

using testing::InputScene;

/// Moves its object by the drag's deltas, as a board piece does.
struct FollowFinger {
  int began = 0, changed = 0, ended = 0, cancelled = 0;
  Vec2 sum{};
  // Starts away from zero, so a zero read after Began proves that the event came and carried no
  // movement.
  Vec2 beganDelta{1.0f, 1.0f};
  // The handlers hold this and drag by address, so the object must stay where it is and live as
  // long as events can arrive. Assigning {} resets the counts and keeps the subscriptions.
  void Attach(TransformGesture& drag) {
    drag.Began.Subscribe([this](const WorldDragEvent& e) {
      ++began;
      beganDelta = e.worldDelta;
    });
    drag.Changed.Subscribe([this, &drag](const WorldDragEvent& e) {
      ++changed;
      sum += e.worldDelta;
      Transform& t = drag.GetTransform();
      t.SetPosition(t.Position() + e.worldDelta);
    });
    drag.Ended.Subscribe([this](const WorldDragEvent&) { ++ended; });
    drag.Cancelled.Subscribe([this](const WorldDragEvent&) { ++cancelled; });
  }
};

TEST_F(InputScene, WorldDragDeltasAddUpToTheFingersMovementInWorldUnits) {
  struct Case {
    float pixelsPerUnit;
    float minMovementCm;
    Vec2 from, to;
    int frames;
    int updates;  // one per frame from the frame the finger passes the threshold
  };
  // The second case moves about 6.4 units in 11 steps, some 21.5 pixels each at 37 pixels per
  // unit; one step stays below the threshold and two pass it, hence 10 updates. The third moves
  // 0.1 unit a frame and begins on its tenth step, so steps 10 to 30 give 21 updates, the first
  // worth a whole unit.
  const Case cases[] = {
      {100.0f, 0.25f, {0.0f, 0.0f}, {3.0f, -1.5f}, 7, 7},
      {37.0f, 0.25f, {1.0f, 2.0f}, {-4.0f, 6.0f}, 11, 10},
      // Nearly a unit of threshold: the first update carries everything moved until then.
      {100.0f, 0.95f, {0.0f, 0.0f}, {3.0f, 0.0f}, 30, 21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pixelsPerUnit);
    view.pixelsPerUnit = c.pixelsPerUnit;
    GameObject& piece = BoardObject("Piece", c.from);
    auto& drag = piece.AddComponent<TransformGesture>();
    drag.minMovementCm = c.minMovementCm;
    FollowFinger follow;
    follow.Attach(drag);

    finger.DragWorld(c.from, c.to, engine.GetTime().FrameCount() + 1, c.frames);
    Play();

    EXPECT_EQ(follow.began, 1);
    EXPECT_EQ(follow.ended, 1);
    EXPECT_EQ(follow.cancelled, 0);
    EXPECT_EQ(follow.beganDelta, Vec2{});
    // Holds even when the drag begins late, because the movement made below the threshold is part
    // of the first update.
    ExpectNear(follow.sum, c.to - c.from);
    ExpectNear(piece.GetTransform().Position(), c.to);
    EXPECT_EQ(follow.changed, c.updates);
    // Removed, and given a frame to go, so the next case's finger cannot land on it.
    GameObject::Destroy(piece);
    input.RunFrames(1);
  }
}

TEST_F(InputScene, WhereTheFingerLiftsCountsAsTheLastUpdate) {
  GameObject& piece = BoardObject("Piece", {0.0f, 0.0f});
  FollowFinger follow;
  follow.Attach(piece.AddComponent<TransformGesture>());
  Vec2 at = view.WorldToScreen({0.0f, 0.0f});
  finger.Down(at, 1);
  finger.Move(at + Vec2{50.0f, 0.0f}, 2);
  finger.Move(at + Vec2{80.0f, 0.0f}, 2);  // merged with the move before: one update
  // Screen y grows downward, so 100 pixels up give +1.0 world unit; at 100 pixels per unit the two
  // updates are (0.8, 0) and (0.4, 1.0).
  finger.Up(at + Vec2{120.0f, -100.0f}, 3);
  Play();
  EXPECT_EQ(follow.changed, 2);
  ExpectNear(follow.sum, {1.2f, 1.0f});
  EXPECT_EQ(follow.ended, 1);

  // A flick that lifts far away with no move in between still drags.
  at = view.WorldToScreen(piece.GetTransform().Position());
  follow = {};
  finger.Down(at, 5);
  finger.Up(at + Vec2{0.0f, 200.0f}, 6);
  Play();
  EXPECT_EQ(follow.began, 1);
  ExpectNear(follow.sum, {0.0f, -2.0f});
}

TEST_F(InputScene, ScreenDragReportsWhereTheFingerIsOnTheScreen) {
  GameObject& entry = UiObject("Tray entry", {200.0f, 1700.0f}, {150.0f, 150.0f});
  auto& drag = entry.AddComponent<ScreenTransformGesture>();
  std::vector<Vec2> positions;
  Vec2 endedAt{};
  drag.Changed.Subscribe([&](const ScreenDragEvent& e) {
    positions.push_back(e.screenPosition);
    EXPECT_EQ(e.screenPosition, drag.ScreenPosition());
  });
  drag.Ended.Subscribe([&](const ScreenDragEvent& e) { endedAt = e.screenPosition; });

  const Vec2 from{200.0f, 1700.0f}, to{700.0f, 900.0f};
  finger.Drag(from, to, 1, 5);
  Play();

  ASSERT_EQ(positions.size(), 5u);
  // Each step is a fifth of the way: (300, 1540) first and (700, 900) last. Even the first is long
  // enough to begin the drag.
  for (int i = 0; i < 5; ++i) ExpectNear(positions[i], Vec2::Lerp(from, to, (i + 1) / 5.0f));
  EXPECT_EQ(endedAt, to);
}

// Angles are in degrees, counter-clockwise positive; expected is the sum of the reported turns, 0
// where the gesture must not begin.
struct TurnCase {
  EHitSpace space;
  float fromDegrees, toDegrees;
  int frames;
  float expected;
};

TEST_F(InputScene, PinnedRotationReportsTheSignedTurnAboutTheCentre) {
  // The seam case takes three steps of 10 degrees; plain differences of angles kept between -180
  // and 180 would add -350 instead of 10 at the seam. The full turn adds 24 steps of -15 up to
  // -360, which the start and end angles alone could not tell from 0.
  const TurnCase cases[] = {
      {EHitSpace::World, 0.0f, 90.0f, 9, 90.0f},     // a quarter turn counter-clockwise
      {EHitSpace::World, 90.0f, 0.0f, 9, -90.0f},    // and back, clockwise
      {EHitSpace::World, 170.0f, 200.0f, 3, 30.0f},  // across the seam behind the centre
      {EHitSpace::Screen, 0.0f, 90.0f, 9, 90.0f},
      {EHitSpace::Screen, 45.0f, -315.0f, 24, -360.0f},  // a full turn clockwise
      {EHitSpace::Screen, 0.0f, 4.0f, 1, 0.0f},          // too small to begin
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.space == EHitSpace::World ? "world " : "screen ") << c.fromDegrees
                                      << " -> " << c.toDegrees);
    GameObject* handle = nullptr;
    if (c.space == EHitSpace::World) {
      handle = &BoardObject("Handle", {1.0f, 1.0f}, 2.0f);
      finger.TurnWorld({1.0f, 1.0f}, 1.5f, c.fromDegrees, c.toDegrees, engine.GetTime().FrameCount() + 1,
                       c.frames);
    } else {
      handle = &UiObject("Handle", {540.0f, 400.0f}, {400.0f, 400.0f});
      finger.Turn({540.0f, 400.0f}, 150.0f, c.fromDegrees, c.toDegrees, engine.GetTime().FrameCount() + 1,
                  c.frames);
    }
    auto& pin = handle->AddComponent<PinnedTransformGesture>();
    float sum = 0.0f;
    int steps = 0;
    pin.Changed.Subscribe([&](const PinnedRotationEvent& e) {
      sum += e.deltaRotation;
      ++steps;
      EXPECT_EQ(e.rotationAxis, (Vec3{0.0f, 0.0f, 1.0f}));
    });
    Play();

    EXPECT_NEAR(sum, c.expected, 1e-2f);
    if (c.expected != 0.0f) EXPECT_GT(steps, 0);
    GameObject::Destroy(*handle);
    input.RunFrames(1);
  }
}

TEST_F(InputScene, DisablingTheGestureMidDragCancelsItAndTheFingerIsLetGo) {
  GameObject& piece = BoardObject("Piece", {0.0f, 0.0f});
  auto& drag = piece.AddComponent<TransformGesture>();
  FollowFinger follow;
  follow.Attach(drag);
  bool disableAtThird = true;
  // Subscribed after follow, so follow.changed already counts the update being handled: the
  // gesture is disabled from inside its third update.
  drag.Changed.Subscribe([&](const WorldDragEvent&) {
    if (disableAtThird && follow.changed == 3) drag.SetEnabled(false);
  });

  finger.DragWorld({0.0f, 0.0f}, {2.0f, 0.0f}, 1, 8);
  Play();
  EXPECT_EQ(follow.changed, 3);
  EXPECT_EQ(follow.cancelled, 1);
  EXPECT_EQ(follow.ended, 0);
  EXPECT_EQ(drag.State(), EGestureState::Idle);

  // Enabled again, it follows the next finger from its start.
  drag.SetEnabled(true);
  // Cleared because the counts restart and the next drag could reach a third update again.
  disableAtThird = false;
  Vec2 at = piece.GetTransform().Position();
  follow = {};
  finger.DragWorld(at, at + Vec2{0.0f, 1.0f}, engine.GetTime().FrameCount() + 1, 4);
  Play();
  EXPECT_EQ(follow.began, 1);
  EXPECT_EQ(follow.ended, 1);
}

TEST_F(InputScene, ADeviceCancelEndsTheDragWithoutATapOrAnEnd) {
  GameObject& piece = BoardObject("Piece", {0.0f, 0.0f});
  auto& drag = piece.AddComponent<TransformGesture>();
  auto& tap = piece.AddComponent<TapGesture>();
  int taps = 0;
  tap.Tapped.Subscribe([&](const TapEvent&) { ++taps; });
  FollowFinger follow;
  follow.Attach(drag);

  Vec2 at = view.WorldToScreen({0.0f, 0.0f});
  finger.Down(at, 1);
  // No drag has begun yet, so this cancel raises no Cancelled; the single one counted below comes
  // from frame 7.
  finger.Cancel(2);
  finger.Up(at, 3);  // a stray up after the cancel is nobody's
  finger.DragWorld({0.0f, 0.0f}, {1.0f, 0.0f}, 5, 3);
  finger.Cancel(7);
  Play();
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(follow.began, 1);
  EXPECT_EQ(follow.cancelled, 1);
  EXPECT_EQ(follow.ended, 0);
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputScene, DestroyingTheObjectMidDragEndsItsEventsSafely) {
  GameObject& piece = BoardObject("Piece", {0.0f, 0.0f});
  auto& drag = piece.AddComponent<TransformGesture>();
  int changed = 0;
  drag.Changed.Subscribe([&](const WorldDragEvent&) {
    // Destroys the gesture's own object from inside its handler; the rest of the drag must reach
    // nobody.
    if (++changed == 2) GameObject::Destroy(drag.GetGameObject());
  });
  finger.DragWorld({0.0f, 0.0f}, {2.0f, 0.0f}, 1, 8);
  Play();
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputScene, TwoFingersDragTwoPiecesAndASecondFingerOnAPieceIsIgnored) {
  GameObject& a = BoardObject("A", {-2.0f, 0.0f});
  GameObject& b = BoardObject("B", {2.0f, 0.0f});
  FollowFinger followA, followB;
  followA.Attach(a.AddComponent<TransformGesture>());
  followB.Attach(b.AddComponent<TransformGesture>());

  finger.DragWorld({-2.0f, 0.0f}, {-2.0f, 3.0f}, 1, 6, 1);
  finger.DragWorld({2.0f, 0.0f}, {1.0f, -2.0f}, 2, 6, 2);
  // Lands on B while B follows finger 2: nobody takes it.
  finger.DragWorld({2.0f, 0.0f}, {5.0f, 0.0f}, 3, 2, 3);
  Play();

  ExpectNear(followA.sum, {0.0f, 3.0f});
  // Finger 3 would have added 3 units to x had B followed it.
  ExpectNear(followB.sum, {-1.0f, -2.0f});
  EXPECT_EQ(followB.began, 1);
  ExpectNear(b.GetTransform().Position(), {1.0f, -2.0f});
}

TEST_F(InputScene, ScriptedWorldPointsFollowTheCameraWhenTheirFrameComes) {
  GameObject& piece = BoardObject("Piece", {10.0f, 0.0f});
  int taps = 0;
  piece.AddComponent<TapGesture>().Tapped.Subscribe([&](const TapEvent&) { ++taps; });
  // The point is given in world units and turned into a screen position when frame 3 comes, not
  // when it is scripted.
  finger.TapWorld({10.0f, 0.0f}, 3);
  // Stops one frame before the tap so that the camera can move first.
  input.RunFrames(2);
  view.cameraPosition = {9.0f, 0.0f};  // the piece is on screen only now
  Play();
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(finger.Done());
}

}  // namespace
}  // namespace bw
