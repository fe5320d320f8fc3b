#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "ScratchFolder.h"
#include "app/AppOptions.h"
#include "levelcheck/AppLevelSession.h"
#include "levelcheck/CheckJob.h"
#include "levelcheck/LevelCheck.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

// A fixed part a level is built around: without it (the whole object, or one component of it),
// the level's own solution no longer reaches the goal.
struct NeededPart {
  const char* level;
  const char* object;
  const char* component;  // empty: the object goes
  // A field of its solid collider that goes back to the default with the component (a rubber
  // part's friction: made plain, it is an ordinary wall).
  const char* colliderField = "";
};

constexpr NeededPart kNeededParts[] = {
    // The ball lies still in the cradle for seconds before the field comes down to it.
    {"98", "PaddedFloor", "ImmobileCheckDisabler"},
    // Only the sinking field makes the ball fall up the shaft into the goal.
    {"98", "FieldRider", ""},
    // Kept from rolling, the ball only slides off the chute slowly enough to stay on the deck.
    {"92", "Chute", "RotationDisabler"},
    // The finale: the rubber bar holds the lifted ball, which a plain one lets roll off...
    {"100", "Sweeper", "RotationDisabler"},
    // ...and the ball waits in the pocket longer than a still ball may.
    {"100", "Pocket", "ImmobileCheckDisabler"},
    // The rubber wall takes the rolling throw's spin and speed; off a plain wall the ball springs
    // away past the deck.
    {"99", "RubberWall", "RotationDisabler", "friction"},
};

// A copy of the game's assets in which one level's scene is `scene`: links to everything else.
fs::path AssetsWithScene(const std::string& level, const nlohmann::json& scene) {
  const fs::path source = BALLWORKS_ASSETS_DIR;
  const fs::path copy = ScratchFolder("bw-level-parts");
  fs::create_directories(copy / "scenes");
  for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
    if (entry.path().filename() == "scenes") continue;
    fs::create_symlink(fs::absolute(entry.path()), copy / entry.path().filename());
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(source / "scenes")) {
    if (entry.path().filename() == level + ".json") continue;
    fs::create_symlink(fs::absolute(entry.path()), copy / "scenes" / entry.path().filename());
  }
  std::ofstream(copy / "scenes" / (level + ".json")) << scene.dump(1);
  return copy;
}

nlohmann::json ReadScene(const std::string& level) {
  std::ifstream file(fs::path(BALLWORKS_ASSETS_DIR) / "scenes" / (level + ".json"));
  return nlohmann::json::parse(file);
}

// Whether the level's hint solution reaches the goal with the assets in `assets`.
bool SolutionReachesTheGoal(const std::string& level, const fs::path& assets, std::string& why) {
  AppOptions options;
  options.assetsDir = assets.string();
  SessionFactory make = AppLevelSession::Factory(options);
  JobOutcome look = RunJob({.kind = CheckJob::EKind::Inspect, .level = level}, make);
  if (!look.done || look.facts.hints.empty()) {
    why = "inspect: " + look.why;
    return false;
  }
  JobOutcome run = RunJob({.kind = CheckJob::EKind::Play,
                           .level = level,
                           .pieces = look.facts.hints,
                           .screen = LevelCheck::kScreens[0]},
                          make);
  why = run.why;
  return run.reached;
}

TEST(LevelParts, EachLevelFailsWithoutThePartItIsBuiltAround) {
  for (const NeededPart& part : kNeededParts) {
    SCOPED_TRACE(std::string("level ") + part.level + ", " + part.object);
    nlohmann::json scene = ReadScene(part.level);
    std::string why;
    // The copied assets play the level as shipped: what fails below fails for the part.
    const fs::path intact = AssetsWithScene(part.level, scene);
    EXPECT_TRUE(SolutionReachesTheGoal(part.level, intact, why)) << why;
    fs::remove_all(intact);

    nlohmann::json& objects = scene["objects"];
    bool found = false;
    for (auto it = objects.begin(); it != objects.end(); ++it) {
      if ((*it).value("name", "") != part.object) continue;
      found = true;
      if (*part.component) {
        ASSERT_TRUE((*it)["components"].contains(part.component));
        (*it)["components"].erase(part.component);
        if (*part.colliderField) {
          std::size_t reset = 0;
          for (const char* collider : {"BoxCollider2D", "PolygonCollider2D", "CircleCollider2D"})
            if ((*it)["components"].contains(collider))
              reset += (*it)["components"][collider].erase(part.colliderField);
          ASSERT_EQ(reset, 1u) << "its collider sets " << part.colliderField;
        }
      } else {
        objects.erase(it);
      }
      break;
    }
    ASSERT_TRUE(found) << "no such object";
    const fs::path without = AssetsWithScene(part.level, scene);
    EXPECT_FALSE(SolutionReachesTheGoal(part.level, without, why));
    fs::remove_all(without);
  }
}

}  // namespace
}  // namespace bw::test
