#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/App.h"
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

nlohmann::json ReadScene(const std::string& level) {
  std::ifstream file(fs::path(BALLWORKS_ASSETS_DIR) / "scenes" / (level + ".json"));
  return nlohmann::json::parse(file);
}

// Whether the level's hint solution reaches the goal when its scene file reads `scene`.
bool SolutionReachesTheGoal(const std::string& level, const nlohmann::json& scene, std::string& why) {
  const std::string text = scene.dump();
  SessionFactory make = AppLevelSession::Factory(
      AppOptions{}, [&](App& app) { app.Loader().AddFile("scenes/" + level + ".json", text); });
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
    // Played through the same path as shipped first: what fails below fails for the part.
    EXPECT_TRUE(SolutionReachesTheGoal(part.level, scene, why)) << why;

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
    EXPECT_FALSE(SolutionReachesTheGoal(part.level, scene, why));
  }
}

}  // namespace
}  // namespace bw::test
