#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "app/App.h"
#include "hints/HintItem.h"
#include "hints/HintSystemManager.h"
#include "level-play/GameManager.h"
#include "level-play/LevelHarness.h"
#include "pieces/DraggableItem.h"
#include "pieces/DraggableSpawner.h"
#include "platform/di/Context.h"

namespace bw::test {
namespace {

// A shipped level's element that the solution depends on: made plain (the component taken off
// the named object), the hint solution must fail its first try.
struct RoleCase {
  const char* level;
  const char* object;     // a root object of the scene, or "" to play the level as shipped
  const char* component;  // the component taken off it
};

void PrintTo(const RoleCase& c, std::ostream* os) {
  *os << "level " << c.level << (*c.object ? std::string(" without ") + c.object + "'s " + c.component : "");
}

nlohmann::json ShippedScene(const std::string& level) {
  std::ifstream file(std::filesystem::path(BALLWORKS_ASSETS_DIR) / "scenes" / (level + ".json"));
  return nlohmann::json::parse(file);
}

class ElementRole : public ::testing::TestWithParam<RoleCase> {};

TEST_P(ElementRole, TheHintSolutionNeedsTheElementAsItIs) {
  const RoleCase& c = GetParam();
  const std::string name = std::string("Roles") + c.level;
  nlohmann::json scene = ShippedScene(c.level);
  bool stripped = false;
  for (auto& object : scene["objects"]) {
    if (object.value("name", "") != c.object) continue;
    stripped = object["components"].erase(c.component) > 0;
  }
  ASSERT_EQ(stripped, *c.object != '\0') << "the level has the element to make plain";

  LevelHarness level({"Splash", "Home", "LevelSelection", name});
  level.app->Loader().AddFile("scenes/" + name + ".json", scene.dump());
  ASSERT_TRUE(level.app->LoadScene(name));
  Scene& active = *level.app->GetEngine().ActiveScene();
  level.game = active.Find("Shell/GameManager")->GetComponent<GameManager>();
  level.Frames(3);
  auto* spawner = active.GetSystem<di::Context>()->TryResolve<DraggableSpawner>();
  ASSERT_NE(spawner, nullptr);
  for (HintItem* ghost : active.Find("Hints")->GetComponent<HintSystemManager>()->hints) {
    DraggableItem& piece = spawner->SpawnDraggable(ghost->draggableType);
    piece.GetTransform().SetPosition(ghost->GetTransform().Position());
    piece.GetTransform().SetRotation(ghost->GetTransform().Rotation());
    piece.EnableItem(true);
  }
  level.Frames(3);
  level.game->StartGame();
  ASSERT_TRUE(level.game->GameInProgress);
  ASSERT_TRUE(level.FramesUntil([&] { return !level.game->GameInProgress; }, 60 * 40)) << "the try ends";
  EXPECT_EQ(Contains(level.Save().CompletedLevels, name), *c.object == '\0');
}

INSTANTIATE_TEST_SUITE_P(Finale, ElementRole,
                         ::testing::Values(RoleCase{"100", "", ""},
                                           // the rubber bar holds the lifted ball: a plain one lets it roll off
                                           RoleCase{"100", "Sweeper", "RotationDisabler"},
                                           // the ball waits in the pocket longer than a still ball may
                                           RoleCase{"100", "Pocket", "ImmobileCheckDisabler"}));

}  // namespace
}  // namespace bw::test
