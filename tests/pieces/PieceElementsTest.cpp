#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../level-play/LevelHarness.h"
#include "elements/Launcher.h"
#include "pieces/DraggableItem.h"
#include "pieces/DraggableSpawner.h"
#include "platform/di/Context.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace bw::test {
namespace {

// Puts a piece of `kind` on the board the way a drop does: spawned from its pool, moved,
// turned and put down.
DraggableItem& Place(LevelHarness& level, EDraggableType kind, Vec2 at, float degrees) {
  auto* spawner =
      level.app->GetEngine().ActiveScene()->GetSystem<di::Context>()->TryResolve<DraggableSpawner>();
  DraggableItem& piece = spawner->SpawnDraggable(kind);
  piece.GetTransform().SetPosition(at);
  piece.GetTransform().SetRotation(degrees);
  piece.EnableItem(true);
  return piece;
}

TEST(PieceElements, ASpringPieceKicksTheBallAlongItsUpAxis) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", ""));
  level.Frames(3);
  Place(level, EDraggableType::Spring, {0, 3}, 0);
  level.Frames(3);
  level.game->StartGame();
  bool kicked = level.FramesUntil(
      [&] {
        GameObject* ball = level.Ball();
        return ball && ball->GetComponent<Rigidbody2D>()->Velocity().y > 3.0f;
      },
      120);
  EXPECT_TRUE(kicked) << "the ball bounces up off the spring";
}

TEST(PieceElements, AGravityModifierPieceTurnsGravityUntilTheRunIsLost) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", ""));
  level.Frames(3);
  Place(level, EDraggableType::GravityModifier, {0, 3}, 90);
  level.Frames(3);
  auto* world = level.app->GetEngine().ActiveScene()->GetSystem<PhysicsWorld>();
  Vec2 before = world->Gravity();
  level.game->StartGame();
  ASSERT_TRUE(level.FramesUntil([&] { return !(world->Gravity() == before); }, 120));
  EXPECT_NEAR(world->Gravity().y, 0.0f, 1e-3f) << "turned a quarter: gravity now points sideways";
  level.game->ObstacleHit();
  level.Frames(2);
  EXPECT_EQ(world->Gravity(), before);
}

TEST(PieceElements, ALauncherPieceCatchesAndFiresTheBall) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", ""));
  level.Frames(3);
  Place(level, EDraggableType::Launcher45, {0, 3}, 0);
  level.Frames(3);
  level.game->StartGame();
  bool fired = level.FramesUntil(
      [&] {
        GameObject* ball = level.app->GetEngine().ActiveScene()->FindWithTag("Ball");
        if (!ball) return false;
        Vec2 v = ball->GetComponent<Rigidbody2D>()->Velocity();
        return v.x > 2.0f && v.y > 2.0f;
      },
      240);
  EXPECT_TRUE(fired) << "fired up and to the right along the barrel at 45 degrees";
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

TEST(PieceElements, MovingPiecesTravelOnceThePlayerPutsThemDown) {
  for (EDraggableType kind : {EDraggableType::MovingPlatform, EDraggableType::MovingRect}) {
    LevelHarness level;
    ASSERT_TRUE(level.Load("7", ""));
    level.Frames(3);
    DraggableItem& piece = Place(level, kind, {0, 0}, 0);
    GameObject* part =
        piece.GetGameObject().Find(kind == EDraggableType::MovingPlatform ? "Platform" : "Rect");
    ASSERT_NE(part, nullptr);
    Vec2 start = part->GetTransform().Position();
    level.Frames(60);
    EXPECT_GT(Vec2::Distance(part->GetTransform().Position(), start), 0.3f) << "it moves once placed";
    piece.EnableItem(false);
    Vec2 held = part->GetTransform().Position();
    level.Frames(30);
    EXPECT_LT(Vec2::Distance(part->GetTransform().Position(), held), 1e-3f) << "and stops while lifted";
  }
}

// Picked up mid-leg and put down elsewhere, a platform piece goes on toward the end marker it
// was heading for, where that marker now is, not where it used to be.
TEST(PieceElements, APlatformPiecePutDownElsewhereHeadsForItsMarkerWhereItNowIs) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", ""));
  level.Frames(3);
  DraggableItem& piece = Place(level, EDraggableType::MovingPlatform, {0, 0}, 0);
  GameObject* platform = piece.GetGameObject().Find("Platform");
  GameObject* right = piece.GetGameObject().Find("DelimiterRight");
  ASSERT_TRUE(platform && right);
  level.Frames(40);
  float midLeg = platform->GetTransform().LocalPosition().x;
  ASSERT_GT(midLeg, 0.1f) << "under way to the right";
  ASSERT_LT(midLeg, right->GetTransform().LocalPosition().x - 0.3f);

  piece.EnableItem(false);
  piece.GetTransform().SetPosition({-2, -3});
  level.Frames(10);
  EXPECT_NEAR(platform->GetTransform().LocalPosition().x, midLeg, 1e-3f) << "held while lifted";
  piece.EnableItem(true);
  Vec2 marker = right->GetTransform().Position();
  float before = Vec2::Distance(platform->GetTransform().Position(), marker);
  level.Frames(20);
  EXPECT_LT(Vec2::Distance(platform->GetTransform().Position(), marker), before - 0.1f) << "heading for it";
  EXPECT_TRUE(level.FramesUntil(
      [&] { return Vec2::Distance(platform->GetTransform().Position(), marker) < 0.02f; }, 240))
      << "and arriving there";
}

TEST(PieceElements, AMobilePlankTheBallShovedIsBackInItsPlaceAfterALostTry) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", ""));
  level.Frames(3);
  // Tilted under the falling ball, which knocks it down and aside.
  DraggableItem& piece = Place(level, EDraggableType::MobileRect, {0.6f, 3}, -30);
  level.Frames(3);
  level.game->StartGame();
  ASSERT_TRUE(level.FramesUntil(
      [&] {
        return Vec2::Distance(piece.GetTransform().Position(), {0.6f, 3}) > 0.3f;
      },
      240))
      << "the ball shoves the plank";
  level.game->ObstacleHit();
  level.Frames(5);
  EXPECT_LT(Vec2::Distance(piece.GetTransform().Position(), {0.6f, 3}), 1e-3f);
  EXPECT_NEAR(piece.GetTransform().Rotation(), -30.0f, 1e-3f);
  EXPECT_LT(piece.GetComponent<Rigidbody2D>()->Velocity().Length(), 1e-3f) << "and at rest";
}

// A lifted piece's overlap area sees what it would be dropped on, not its own moving part.
TEST(PieceElements, MovingPiecesOverlapWhatTheyAreCarriedOverNotTheirOwnParts) {
  for (EDraggableType kind : {EDraggableType::MovingPlatform, EDraggableType::MovingRect}) {
    SCOPED_TRACE(static_cast<int>(kind));
    LevelHarness level;
    ASSERT_TRUE(level.Load("7", R"({"name": "Wall", "position": [2.5, -2], "components": {
        "BoxCollider2D": {"size": [3, 1]}}})"));
    level.Frames(3);
    DraggableItem& piece = Place(level, kind, {-1.5f, 0}, 0);
    piece.EnableItem(false);
    level.Frames(3);
    EXPECT_FALSE(piece.OverlapsItem()) << "a free place";
    piece.GetTransform().SetPosition({2.5f, -2});
    level.Frames(3);
    EXPECT_TRUE(piece.OverlapsItem()) << "over the wall";
  }
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

// Where the ball is, step by step, for `frames` steps after a release.
std::vector<Vec2> RunFrom(LevelHarness& level, int frames) {
  level.game->StartGame();
  std::vector<Vec2> path;
  for (int i = 0; i < frames; ++i) {
    level.Frames(1);
    GameObject* ball = level.Ball();
    path.push_back(ball ? ball->GetTransform().Position() : Vec2{});
  }
  return path;
}

// However long the player waits before releasing the ball, the lift meets it at the same point
// of its travel, so every run with the same placement plays the same (to a hundredth of a unit:
// the physics still holds a trace of the contacts of the run before).
TEST(PieceElements, TheLiftPieceCarriesTheBallTheSameInEveryRun) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", "", 3, 90, 20));
  level.Frames(3);
  DraggableItem& lift = Place(level, EDraggableType::MovingRect, {0, 1}, 0);
  Transform& deck = lift.GetGameObject().Find("Rect")->GetTransform();
  level.Frames(50);
  std::vector<Vec2> first = RunFrom(level, 300);
  // It lands on the deck and rolls against the lip, then goes up and down with it.
  auto landed = std::find_if(first.begin(), first.end(), [](Vec2 p) { return std::fabs(p.x) > 0.1f; });
  ASSERT_NE(landed, first.end()) << "the ball landed on the lift";
  auto [low, high] = std::minmax_element(landed, first.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
  EXPECT_GT(high->y - low->y, 1.5f) << "it rides most of the deck's three-unit travel";
  EXPECT_GT(first.back().x, 0.15f) << "still aboard at the end, against the lip";
  level.game->ObstacleHit();
  level.Frames(60);  // a different wait: the deck is elsewhere in its travel now
  ASSERT_GT(Vec2::Distance(deck.LocalPosition(), {0, 0}), 0.2f);
  std::vector<Vec2> second = RunFrom(level, 300);
  for (std::size_t i = 0; i < first.size(); ++i)
    ASSERT_LT(Vec2::Distance(first[i], second[i]), 0.01f) << "step " << i;
}

// The ball comes to rest against the lift's lip: on the right of a plain lift, on the left of a
// mirrored one, which travels between the same markers.
TEST(PieceElements, AMirroredLiftHoldsTheBallOnItsOtherSide) {
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "plain");
    LevelHarness level;
    ASSERT_TRUE(level.Load("7", "", 3, 90, 20));
    level.Frames(3);
    DraggableItem& lift = Place(level, EDraggableType::MovingRect, {0, 1}, 0);
    if (mirrored) lift.Reverse();
    level.Frames(3);
    level.game->StartGame();
    level.Frames(150);
    GameObject* ball = level.Ball();
    ASSERT_NE(ball, nullptr);
    const float side = ball->GetTransform().Position().x - lift.GetTransform().Position().x;
    EXPECT_GT(mirrored ? -side : side, 0.15f) << "against the lip";
    for (const char* end : {"Delimiter1", "Delimiter2"})
      EXPECT_NEAR(lift.GetGameObject().Find(end)->GetTransform().Position().x, 0.0f, 1e-4f) << end;
  }
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

// The moving pieces set off afresh at every release, from the middle of their travel, so the
// player's wait before the tap changes nothing: two runs after different waits see the moving
// part at the same places step by step, and so does the ball that lands on it.
TEST(PieceElements, EveryReleaseMeetsAMovingPieceAtTheSamePointOfItsTravel) {
  struct Case {
    EDraggableType kind;
    const char* part;
    Vec2 at;  // under the ball's drop, so that it lands on the moving part
  };
  for (Case c : {Case{EDraggableType::MovingPlatform, "Platform", {0, 3}},
                 Case{EDraggableType::MovingRect, "Rect", {0, 1}}}) {
    SCOPED_TRACE(c.part);
    LevelHarness level;
    ASSERT_TRUE(level.Load("7", "", 3, 90, 20));
    level.Frames(3);
    DraggableItem& piece = Place(level, c.kind, c.at, 0);
    Transform& part = piece.GetGameObject().Find(c.part)->GetTransform();
    auto ride = [&](int wait) {
      level.Frames(wait);
      EXPECT_GT(Vec2::Distance(part.LocalPosition(), {0, 0}), 0.2f) << "under way before the tap";
      level.game->StartGame();
      std::vector<Vec2> parts, balls;
      for (int i = 0; i < 240; ++i) {
        level.Frames(1);
        parts.push_back(part.LocalPosition());
        GameObject* ball = level.Ball();
        balls.push_back(ball ? ball->GetTransform().Position() : Vec2{});
      }
      return std::make_pair(parts, balls);
    };
    auto [firstParts, firstBalls] = ride(50);
    EXPECT_LT(Vec2::Distance(firstParts.front(), {0, 0}), 0.05f) << "off again from the middle";
    EXPECT_GT(Vec2::Distance(firstParts.back(), firstParts.front()), 0.3f) << "and travelling";
    level.game->ObstacleHit();
    auto [secondParts, secondBalls] = ride(97);
    for (std::size_t i = 0; i < firstParts.size(); ++i) {
      ASSERT_LT(Vec2::Distance(firstParts[i], secondParts[i]), 1e-4f) << "step " << i;
      ASSERT_LT(Vec2::Distance(firstBalls[i], secondBalls[i]), 0.01f) << "step " << i;
    }
  }
}

// A fixed platform's timing is part of its level: a release does not set it back.
TEST(PieceElements, AFixedPlatformTravelsOnThroughTheRelease) {
  LevelHarness level;
  ASSERT_TRUE(
      level.Load("7", R"({"name": "Mover", "prefab": "Elements/MovingPlatform", "position": [0, 2]})"));
  Transform& platform = level.app->GetEngine().ActiveScene()->Find("Mover/Platform")->GetTransform();
  level.Frames(60);
  float before = platform.LocalPosition().x;
  ASSERT_GT(before, 0.5f);
  level.game->StartGame();
  level.Frames(1);
  EXPECT_NEAR(platform.LocalPosition().x, before + 0.6f / 60.0f, 1e-3f) << "one more step of its leg";
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

// However a launcher piece is turned and mirrored, and wherever the ball falls into it, the
// ball is held at the barrel's pivot and leaves along the barrel as drawn: on the line through
// the launcher's centre, in the direction of the muzzle.
TEST(PieceElements, ATurnedOrMirroredLauncherPieceFiresFromItsCentreAlongTheBarrelAsDrawn) {
  struct Case {
    float degrees;
    bool mirrored;
    float dropOffset;  // where the ball falls in, across the launcher
  };
  for (Case c : {Case{0, false, 0}, Case{15, false, 0.2f}, Case{-15, false, -0.2f}, Case{30, true, 0},
                 Case{-15, true, 0.2f}, Case{90, false, -0.2f}}) {
    SCOPED_TRACE(::testing::Message() << c.degrees << " degrees" << (c.mirrored ? ", mirrored" : "")
                                      << ", dropped " << c.dropOffset << " aside");
    LevelHarness level;
    ASSERT_TRUE(level.Load("7", ""));
    level.Frames(3);
    DraggableItem& piece = Place(level, EDraggableType::Launcher45, {c.dropOffset, 3}, c.degrees);
    if (c.mirrored) piece.Reverse();
    Transform& barrel = *piece.GetComponent<Launcher>()->body;
    level.Frames(3);
    level.game->StartGame();
    GameObject* ball = level.Ball();
    auto* rb = ball->GetComponent<Rigidbody2D>();
    ASSERT_TRUE(level.FramesUntil([&] { return rb->IsKinematic(); }, 200)) << "held";
    ASSERT_TRUE(level.FramesUntil([&] { return !rb->IsKinematic(); }, 200)) << "fired";
    const Vec2 centre = piece.GetTransform().Position();
    EXPECT_LT(Vec2::Distance(ball->GetTransform().Position(), centre), 1e-3f) << "fired from the pivot";

    // The muzzle as drawn: the barrel's own +x, through its mirrored and turned parents.
    Vec2 muzzle = barrel.LocalToWorld().ApplyVector({1, 0});
    muzzle = muzzle * (1.0f / muzzle.Length());
    const float aim = c.degrees + (c.mirrored ? 180.0f - 45.0f : 45.0f);
    EXPECT_NEAR(muzzle.x, std::cos(aim * 3.14159265f / 180.0f), 1e-4f) << "the barrel shows the aim";
    EXPECT_NEAR(muzzle.y, std::sin(aim * 3.14159265f / 180.0f), 1e-4f);
    // Until it leaves the launcher the ball feels no gravity: it flies straight out along the line.
    for (int i = 0; i < 6; ++i) {
      level.Frames(1);
      Vec2 out = ball->GetTransform().Position() - centre;
      EXPECT_LT(std::fabs(out.x * muzzle.y - out.y * muzzle.x), 0.01f) << "on the barrel's line, frame " << i;
      EXPECT_GT(Vec2::Dot(out, muzzle), 0.0f) << "out of the muzzle, frame " << i;
    }
  }
}

}  // namespace
}  // namespace bw::test
