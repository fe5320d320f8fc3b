#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "ScratchFolder.h"
#include "app/App.h"
#include "elements/CollisionDetection.h"
#include "elements/Portals.h"
#include "hints/HintItem.h"
#include "hints/HintSystemManager.h"
#include "level-play/LevelHarness.h"
#include "levelcheck/AppLevelSession.h"
#include "levelcheck/CheckJob.h"
#include "levelcheck/LevelCheck.h"
#include "pieces/DraggableItem.h"
#include "pieces/DraggableSpawner.h"
#include "platform/core/MathUtil.h"
#include "platform/di/Context.h"
#include "platform/scenes/BuildOrder.h"

namespace bw::test {
namespace {

// The numbered levels of the shipped build order, read when the tests are listed so that each
// level is a test of its own (and the levels are checked side by side).
std::vector<std::string> ShippedLevels() {
  std::vector<std::string> levels;
  BuildOrder order = BuildOrder::Load(BALLWORKS_ASSETS_DIR);
  for (int i = 0; i < order.Count(); ++i) {
    const std::string& name = order.Name(i);
    if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
      levels.push_back(name);
  }
  return levels;
}

// Whether the address sanitizer watches this build: there a level plays several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// What a scene file is made of: the component types, prefabs and piece kinds it names.
void CollectKinds(const nlohmann::json& node, std::set<std::string>& kinds) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      if (key == "components" && value.is_object()) {
        for (const auto& [component, fields] : value.items()) kinds.insert("component " + component);
      } else if ((key == "prefab" || key == "_draggableType") && value.is_string()) {
        kinds.insert(key + " " + value.get<std::string>());
      }
      CollectKinds(value, kinds);
    }
  } else if (node.is_array()) {
    for (const auto& value : node) CollectKinds(value, kinds);
  }
}

// The levels that the tests of each level below play: every shipped level, but under the address
// sanitizer the list that ctest reads names a share of them: every fourth level, and every level
// that brings a component, prefab or piece kind that the levels before it in the share do not
// have (a file that does not read is always in). Only the list is cut, as each test process
// lists the tests again and a parse of every level there would cost more than the share saves;
// a test named by its filter plays whatever its level. The developer build plays every level
// here, and the level check plays every level natively and in the browser build.
std::vector<std::string> LevelsToPlay() {
  std::vector<std::string> levels = ShippedLevels();
  if (!kSanitized || !GTEST_FLAG_GET(list_tests)) return levels;
  std::vector<std::string> share;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    std::ifstream file(std::filesystem::path(BALLWORKS_ASSETS_DIR) / "scenes" / (levels[i] + ".json"));
    nlohmann::json scene = nlohmann::json::parse(file, nullptr, false);
    std::set<std::string> kinds;
    CollectKinds(scene, kinds);
    bool brings =
        std::any_of(kinds.begin(), kinds.end(), [&](const std::string& kind) { return !seen.count(kind); });
    if (scene.is_discarded() || brings || i % 4 == 0) {
      share.push_back(levels[i]);
      seen.insert(kinds.begin(), kinds.end());
    }
  }
  return share;
}

class ShippedLevel : public ::testing::TestWithParam<std::string> {};

// A quick smoke of the level check (the tool itself judges every rule, once per test pass):
// the level loads, its solution reaches the goal and with no piece placed it does not.
TEST_P(ShippedLevel, IsSolvableWithItsHintsAndAPuzzleWithout) {
  SessionFactory make = AppLevelSession::Factory(AppOptions{});
  JobOutcome look = RunJob({.kind = CheckJob::EKind::Inspect, .level = GetParam()}, make);
  ASSERT_TRUE(look.done) << look.why;
  ASSERT_FALSE(look.facts.hints.empty());
  EXPECT_TRUE(look.facts.inBuildOrder);
  JobOutcome solution = RunJob({.kind = CheckJob::EKind::Play,
                                .level = GetParam(),
                                .pieces = look.facts.hints,
                                .screen = LevelCheck::kScreens[0]},
                               make);
  EXPECT_TRUE(solution.reached) << "level " << GetParam() << ": " << solution.why;
  JobOutcome empty =
      RunJob({.kind = CheckJob::EKind::Play, .level = GetParam(), .screen = LevelCheck::kScreens[0]}, make);
  EXPECT_TRUE(empty.done && !empty.reached) << "level " << GetParam() << ": " << empty.why;
}

// The hint system shows a ghost whose place is free first, so each ghost must notice its own
// piece lying on its place.
TEST_P(ShippedLevel, EachHintGhostNoticesItsPieceOnItsPlace) {
  LevelHarness level({"Splash", "Home", "LevelSelection", GetParam()});
  ASSERT_TRUE(level.app->LoadScene(GetParam()));
  level.Frames(3);
  Scene& scene = *level.app->GetEngine().ActiveScene();
  auto* spawner = scene.GetSystem<di::Context>()->TryResolve<DraggableSpawner>();
  ASSERT_NE(spawner, nullptr);
  GameObject* hints = scene.Find("Hints");
  ASSERT_NE(hints, nullptr);
  auto* system = hints->GetComponent<HintSystemManager>();
  ASSERT_TRUE(system && !system->hints.empty());
  for (HintItem* ghost : system->hints) {
    ASSERT_NE(ghost, nullptr);
    GameObject* object = &ghost->GetGameObject();
    EXPECT_FALSE(ghost->IsColliding) << object->Name() << " is free at the start";
    DraggableItem& piece = spawner->SpawnDraggable(ghost->draggableType);
    piece.GetTransform().SetPosition(object->GetTransform().Position());
    piece.GetTransform().SetRotation(object->GetTransform().Rotation());
    piece.EnableItem(true);
    level.Frames(3);
    EXPECT_TRUE(ghost->IsColliding) << object->Name() << " sees its piece";
    piece.Dispose();
    level.Frames(3);
  }
}

// A player reads a portal opening's arrow (its child "Exit", drawn along +x) as the way the ball
// comes out: it must point along the opening's exit direction and stand on that side, and the
// push of that direction (none for Bottom: the ball falls) must send the ball that way too.
void ExpectPortalArrowsTellTheWayOut(const std::string& levelName, Scene& scene) {
  std::vector<Portals*> pairs;
  for (std::size_t i = 0; i < scene.RootCount(); ++i) scene.Root(i)->GetComponentsInChildren(pairs, true);
  for (Portals* pair : pairs) {
    ASSERT_TRUE(pair->portalACollisionDetection && pair->portalBCollisionDetection) << "level " << levelName;
    for (auto [relay, direction] : {std::pair{pair->portalACollisionDetection, pair->portalADirection},
                                    std::pair{pair->portalBCollisionDetection, pair->portalBDirection}}) {
      GameObject& opening = relay->GetGameObject();
      std::string where = "level " + levelName + ": " + opening.Path();
      Vec2 way = direction == EPortalExitDirection::Bottom ? Vec2{0, -1}
                 : direction == EPortalExitDirection::Left ? Vec2{-1, 0}
                 : direction == EPortalExitDirection::Top  ? Vec2{0, 1}
                                                           : Vec2{1, 0};
      Vec2 push = pair->ForceFor(direction);
      if (push.Length() > 0) EXPECT_GT(Vec2::Dot(push.Normalized(), way), 0.7f) << where << ": its push";
      for (std::size_t c = 0; c < opening.ChildCount(); ++c) {
        GameObject* arrow = opening.Child(c);
        if (arrow->Name() != "Exit" || !arrow->ActiveSelf()) continue;
        Vec2 along = math::Rotate({1, 0}, arrow->GetTransform().Rotation());
        EXPECT_GT(Vec2::Dot(along, way), 0.99f) << where << ": its arrow's turn";
        EXPECT_GT(Vec2::Dot(arrow->GetTransform().Position() - opening.GetTransform().Position(), way), 0.0f)
            << where << ": its arrow's side";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ShippedLevel, ::testing::ValuesIn(LevelsToPlay()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return "Level" + info.param;
                         });

// A headless game leaves its draw list out, as nothing draws it; a level must play exactly as it
// does on a device, which builds the list every frame.
TEST(ShippedLevels, PlayTheSameWithTheDrawListAsWithout) {
  const std::vector<std::string> levels = ShippedLevels();
  ASSERT_FALSE(levels.empty());
  const std::filesystem::path folder = ScratchFolder("bw-drawlist-runs");
  std::filesystem::create_directories(folder);
  SessionFactory headless = AppLevelSession::Factory(AppOptions{});
  SessionFactory listed =
      AppLevelSession::Factory(AppOptions{}, [](App& app) { app.Render().SetHeadlessDrawList(true); });
  for (const std::string& level : {levels.front(), levels[levels.size() / 2], levels.back()}) {
    JobOutcome look = RunJob({.kind = CheckJob::EKind::Inspect, .level = level}, headless);
    ASSERT_TRUE(look.done) << level << ": " << look.why;
    auto play = [&](const SessionFactory& make, const std::string& name) {
      CheckJob job{.kind = CheckJob::EKind::Play,
                   .level = level,
                   .pieces = look.facts.hints,
                   .screen = LevelCheck::kScreens[0],
                   .replayFile = (folder / (level + "-" + name + ".json")).string()};
      JobOutcome outcome = RunJob(job, make);
      std::ifstream replay(job.replayFile, std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(replay)), std::istreambuf_iterator<char>());
      EXPECT_FALSE(text.empty()) << level << ": " << outcome.replayError;
      outcome.replayPath.clear();
      return EncodeOutcome(outcome) + text;
    };
    EXPECT_EQ(play(headless, "headless"), play(listed, "listed")) << "level " << level;
  }
  std::filesystem::remove_all(folder);
}

TEST(ShippedLevels, TheBuildOrderHoldsNumberedLevels) {
  LevelCheck check(AppLevelSession::Factory(AppOptions{}, [](App&) {}));
  EXPECT_EQ(check.NumberedLevels(), ShippedLevels()) << "the game and the test read the same order";
  EXPECT_FALSE(ShippedLevels().empty());
}

TEST(ShippedLevels, EveryPortalArrowPointsTheWayTheBallLeaves) {
  for (const std::string& name : ShippedLevels()) {
    LevelHarness level({"Splash", "Home", "LevelSelection", name});
    ASSERT_TRUE(level.app->LoadScene(name)) << "level " << name;
    ExpectPortalArrowsTellTheWayOut(name, *level.app->GetEngine().ActiveScene());
  }
}

}  // namespace
}  // namespace bw::test
