/*
 * Feeds the loader broken scenes, prefabs, settings and build orders and checks that each ends in
 * a SceneLoadError whose message leads to the mistake. A table of mistakes is checked part by
 * part: file, path inside it, detail, and the chain of users that led there. Other tests compare
 * whole messages as they are printed, or try scene names and oversized files that must be refused.
 * All of it runs on the loader or the build order parser alone, without an engine or a started
 * scene.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/scene/SceneLoadError.h"
#include "platform/scenefiles/SceneHarness.h"
#include "platform/scenefiles/TestComponents.h"
#include "platform/scenes/BuildOrder.h"

namespace bw {
namespace {

// One mistake with the parts of the error it must cause. The scene is the text passed to the
// loader, and the files are served from memory beside the fixtures.
struct BrokenInput {
  const char* what;
  const char* scene;
  std::map<std::string, std::string> files;  // extra files under the assets folder
  // The file that holds the mistake, which is not the scene when a prefab or a settings file is at
  // fault.
  const char* file;                          // expected in the message
  // Names the objects on the way down without the "children" keys between them, as in
  // "objects/Canvas/Panel". An object without a name appears by its index, as in "objects/0". Text
  // that cannot be parsed has an empty path.
  const char* path;
  // For the malformed scene the position can be counted: in its second line the comma stands at
  // column 15 and the brace that may not follow it at 16.
  const char* detail;  // a part of the detail
  // The way from the scene to the file at fault, nearest user first; empty when the mistake is in
  // the scene itself. In the cyclic case B.json is at fault, A.json uses it at A/B, and the scene
  // uses A.
  const char* usedBy = "";
};

// Only a label for messages: the scenes are passed as text, and this file is not read.
const std::string kScene = "assets/scenes/14.json";

// Each case is one mistake a designer makes; the message must lead to the spot.
const BrokenInput kBroken[] = {
    {"wrong type",
     R"j({"objects": [{"name": "Launcher (2)", "components": {"Probe": {"speed": "45deg"}}}]})j",
     {},
     "assets/scenes/14.json",
     "objects/Launcher (2)/components/Probe/speed",
     R"(expected a number, got "45deg")"},
    {"unknown component",
     R"({"objects": [{"name": "A", "components": {"Launchr": {}}}]})",
     {},
     "assets/scenes/14.json",
     "objects/A/components/Launchr",
     "unknown component Launchr"},
    {"unknown field",
     R"({"objects": [{"name": "A", "components": {"Probe": {"sped": 1}}}]})",
     {},
     "assets/scenes/14.json",
     "objects/A/components/Probe/sped",
     "unknown field sped of Probe (it has flag, count,"},
    {"field of a child",
     R"({"objects": [{"name": "Canvas", "children": [{"name": "Panel",
       "components": {"Probe": {"flag": 1}}}]}]})",
     {},
     "assets/scenes/14.json",
     "objects/Canvas/Panel/components/Probe/flag",
     "expected true or false, got 1"},
    {"list element",
     R"({"objects": [{"name": "A", "components": {"Probe": {"steps": [1, 2, "x"]}}}]})",
     {},
     "assets/scenes/14.json",
     "objects/A/components/Probe/steps/2",
     R"(expected an integer, got "x")"},
    {"fractional integer",
     R"({"objects": [{"name": "A", "components": {"Probe": {"count": 2.5}}}]})",
     {},
     "assets/scenes/14.json",
     "objects/A/components/Probe/count",
     "expected an integer, got 2.5"},
    {"unknown enum value",
     R"({"objects": [{"name": "A", "components": {"Probe": {"shape": "Square"}}}]})",
     {},
     "assets/scenes/14.json",
     "objects/A/components/Probe/shape",
     R"(expected one of Circle, Box, Polygon, got "Square")"},
    {"byte colour",
     R"({"objects": [{"name": "A", "components": {"Probe": {"tint": [255, 0, 0]}}}]})",
     {},
     "assets/scenes/14.json",
     "objects/A/components/Probe/tint",
     "colour channels go from 0 to 1"},
    {"dangling reference",
     R"({"objects": [{"name": "Canvas"},
       {"name": "A", "components": {"Probe": {"target": "Canvas/PausPanel"}}}]})",
     {},
     "assets/scenes/14.json",
     "objects/A/components/Probe/target",
     R"(no object "Canvas/PausPanel" in the scene ("Canvas" has no child "PausPanel"))"},
    {"ambiguous reference",
     R"({"objects": [{"name": "B"}, {"name": "B"},
       {"name": "A", "components": {"Probe": {"target": "B"}}}]})",
     {},
     "assets/scenes/14.json",
     "objects/A/components/Probe/target",
     R"("B" names 2 objects in the scene)"},
    {"reference lacking the component",
     R"({"objects": [{"name": "B"},
       {"name": "A", "components": {"Probe": {"partner": "B"}}}]})",
     {},
     "assets/scenes/14.json",
     "objects/A/components/Probe/partner",
     R"("B" has no Probe)"},
    {"misspelt object key",
     R"({"objects": [{"name": "A", "postion": [1, 2]}]})",
     {},
     "assets/scenes/14.json",
     "objects/A",
     R"(unknown key "postion")"},
    {"object without a name",
     R"({"objects": [{"components": {}}]})",
     {},
     "assets/scenes/14.json",
     "objects/0",
     R"(an object needs a "name")"},
    {"malformed JSON",
     "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
     {},
     "assets/scenes/14.json",
     "",
     "not valid JSON: parse error at line 2, column 16"},
    {"missing prefab",
     R"({"objects": [{"prefab": "Bal"}]})",
     {},
     "assets/scenes/14.json",
     "objects/Bal/prefab",
     "no prefab Bal (assets/prefabs/Bal.json does not exist)"},
    {"override of a missing child",
     R"({"objects": [{"prefab": "Ball", "overrides": {"Glow": {"active": false}}}]})",
     {{"prefabs/Ball.json", R"({"children": [{"name": "Trail"}]})"}},
     "assets/scenes/14.json",
     "objects/Ball/overrides/Glow",
     R"(no object "Glow" in this prefab instance)"},
    {"error inside a prefab",
     R"j({"objects": [{"name": "Ball (1)", "prefab": "Ball"}]})j",
     {{"prefabs/Ball.json", R"({"components": {"Probe": {"count": "three"}}})"}},
     "assets/prefabs/Ball.json",
     "Ball/components/Probe/count",
     R"(expected an integer, got "three")",
     "assets/scenes/14.json: objects/Ball (1)"},
    {"malformed prefab",
     R"({"objects": [{"prefab": "Ball"}]})",
     {{"prefabs/Ball.json", "{\"name\": }"}},
     "assets/prefabs/Ball.json",
     "",
     "not valid JSON: parse error at line 1",
     "assets/scenes/14.json: objects/Ball"},
    {"prefab reference leaving the prefab",
     R"({"objects": [{"name": "Goal"}, {"prefab": "Ball"}]})",
     {{"prefabs/Ball.json", R"({"components": {"Probe": {"target": "Goal"}}})"}},
     "assets/prefabs/Ball.json",
     "Ball/components/Probe/target",
     R"(no object "Goal" in prefab Ball)",
     "assets/scenes/14.json: objects/Ball"},
    {"cyclic prefab",
     R"({"objects": [{"prefab": "A"}]})",
     {{"prefabs/A.json", R"({"children": [{"prefab": "B"}]})"},
      {"prefabs/B.json", R"({"children": [{"name": "Inner", "prefab": "A"}]})"}},
     "assets/prefabs/B.json",
     "B/Inner/prefab",
     "prefab A contains itself: A -> B -> A",
     "assets/prefabs/A.json: A/B, used by assets/scenes/14.json: objects/A"},
    {"missing settings asset",
     R"({"objects": [{"name": "A", "components": {"Probe": {"limits": "assets/settings/9.json"}}}]})",
     {},
     "assets/scenes/14.json",
     "objects/A/components/Probe/limits",
     "no asset file assets/settings/9.json"},
    {"error inside a settings asset",
     R"({"objects": [{"name": "A", "components": {"Probe": {"limits": "assets/settings/9.json"}}}]})",
     {{"settings/9.json", R"({"MaxTrys": 3})"}},
     "assets/settings/9.json",
     "MaxTrys",
     "unknown field MaxTrys of scenetest::Limits (it has MaxTries, MaxDuration)",
     "assets/scenes/14.json: objects/A/components/Probe/limits"},
};

// Runs each row of the table through a loader and compares the four parts of the error it throws.
TEST(SceneLoadErrors, NameTheFileTheObjectAndTheField) {
  ComponentRegistry registry;
  scenetest::RegisterTestComponents(registry);
  for (const BrokenInput& input : kBroken) {
    SCOPED_TRACE(input.what);
    // A new loader for each case, since several cases serve a different prefabs/Ball.json and must
    // not see each other's.
    SceneLoader loader(registry, SceneHarness::FixtureAssets());
    for (const auto& [path, text] : input.files) loader.AddFile(path, text);
    try {
      loader.ParseScene(input.scene, "14", -1, kScene);
      // Records the failure without leaving the function, so the remaining cases still run.
      ADD_FAILURE() << "loaded without complaint";
    } catch (const SceneLoadError& e) {
      EXPECT_EQ(e.File(), input.file);
      EXPECT_EQ(e.Path(), input.path);
      // The detail is searched for a part only, because some go on at length, such as the list of
      // all the fields a component has. File, path and users must match exactly.
      EXPECT_NE(e.Detail().find(input.detail), std::string::npos) << e.Detail();
      EXPECT_EQ(e.UsedBy(), input.usedBy);
    }
  }
}

// Pins the printed form, which joins the parts as file, path and detail, with the users in
// brackets at the end.
TEST(SceneLoadErrors, ReadAsTheDesignerSeesThem) {
  ComponentRegistry registry;
  scenetest::RegisterTestComponents(registry);
  SceneLoader loader(registry, SceneHarness::FixtureAssets());
  loader.AddFile("prefabs/Ball.json", R"({"components": {"Probe": {"count": "three"}}})");
  try {
    loader.ParseScene(R"j({"objects": [{"name": "Ball (1)", "prefab": "Ball"}]})j", "14", -1, kScene);
    FAIL() << "loaded without complaint";
  } catch (const SceneLoadError& e) {
    // The mistake is in the prefab, so the message begins with the prefab's file and names the
    // instance "Ball (1)" only as its user.
    EXPECT_STREQ(e.what(),
                 "assets/prefabs/Ball.json: Ball/components/Probe/count: expected an integer, got \"three\" "
                 "(used by assets/scenes/14.json: objects/Ball (1))");
  }
  try {
    // The same through a scene file on disk. The scene itself is at fault here, so nothing follows
    // about a user.
    loader.LoadScene("Broken");
    FAIL() << "loaded without complaint";
  } catch (const SceneLoadError& e) {
    EXPECT_STREQ(
        e.what(),
        "assets/scenes/Broken.json: objects/Launcher (2)/components/Probe/speed: expected a number, got "
        "\"45deg\"");
  }
}

// The parser gets text alone, so the file name in these messages is one it supplies itself.
TEST(SceneLoadErrors, BuildOrderProblemsNameTheFile) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Entries count from 0: the 3 in the second case and "../Home" in the last are both entry 1. A
  // wrong value is quoted back as JSON.
  const Case cases[] = {
      {R"({"scenes": []})", R"(assets/build-order.json: expected a list of scene names, got {"scenes":[]})"},
      {R"(["Splash", 3])", "assets/build-order.json: 1: expected a scene name, got 3"},
      {R"(["Splash", "Home", "Splash"])", R"(assets/build-order.json: scene "Splash" is listed twice)"},
      {R"(["Splash", "../Home"])", R"(assets/build-order.json: entry 1 ("../Home") is not a scene name)"},
  };
  for (const Case& c : cases) {
    try {
      BuildOrder::Parse(c.text);
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const SceneLoadError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// Scene names come from the command line and from replays; a name that climbs out of the scenes
// folder used to load whatever JSON file it reached as a scene.
TEST(SceneLoadErrors, ASceneIsNamedNeverReachedByAPath) {
  ComponentRegistry registry;
  scenetest::RegisterTestComponents(registry);
  SceneLoader loader(registry, SceneHarness::FixtureAssets());
  // The first name leads from the scenes folder to a prefab that the fixtures do have, so a
  // missing file would not stop it; the name itself must be refused.
  for (const char* name : {"../prefabs/Launcher", "..", "/etc/passwd", "a\\b", ""}) {
    try {
      loader.LoadScene(name);
      ADD_FAILURE() << name << " loaded";
    } catch (const SceneLoadError& e) {
      // Looks for the reason as well, because an error about a file that was not found would
      // otherwise pass for a refusal of the name.
      EXPECT_NE(std::string(e.what()).find("is not a scene's name"), std::string::npos) << e.what();
    }
  }
}

// Files a fuzzer or a runaway tool writes: each must end in a message, not a crash.
TEST(SceneLoadErrors, HostileFilesStopWithAMessage) {
  ComponentRegistry registry;
  scenetest::RegisterTestComponents(registry);
  // One loader serves all four cases; the prefabs added below are used by the last one alone.
  SceneLoader loader(registry, SceneHarness::FixtureAssets());

  // Wrapped from the inside out, 200 times. Each round adds an object and a list, so the text
  // nests about 400 levels deep, well past the limit of 128.
  std::string node = R"({"name": "N"})";
  for (int i = 0; i < 200; ++i) node = R"({"name": "N", "children": [)" + node + "]}";
  std::string deepChildren = R"({"objects": [)" + node + "]}";
  // A hundred brackets inside the five levels around them make 105, which is under the limit. The
  // text therefore parses and fails at the field, and the message shows only the start of the
  // value.
  std::string deepValue = R"({"objects": [{"name": "A", "components": {"Probe": {"count": )" +
                          std::string(100, '[') + std::string(100, ']') + "}}}]}";
  // The same shape far beyond the limit. It must be stopped by its depth before anything walks it
  // by recursion, which could exhaust the stack.
  std::string deepestValue = R"({"objects": [{"name": "A", "components": {"Probe": {"count": )" +
                             std::string(100000, '[') + std::string(100000, ']') + "}}}]}";
  // Ten of ten of ten ...: a hundred thousand objects from a few lines.
  for (char level = 'A'; level < 'F'; ++level) {
    std::string children;
    // Each file from A to E lists ten instances of the next letter, so E is the last to be written
    // here and refers to F.
    for (int i = 0; i < 10; ++i)
      children += std::string(i ? "," : "") + R"({"prefab": ")" + char(level + 1) + "\"}";
    loader.AddFile(std::string("prefabs/") + level + ".json", R"({"children": [)" + children + "]}");
  }
  // Ends the chain. Loading A would make 1 + 10 + 100 + 1000 + 10000 + 100000 = 111111 objects,
  // against the 20000 allowed in one load.
  loader.AddFile("prefabs/F.json", R"({"components": {"Probe": {}}})");

  struct Case {
    // Owns its text, unlike the cases further up, because three of the four are put together at
    // run time.
    std::string text;
    const char* detail;
  };
  const Case cases[] = {
      {deepChildren, "assets/scenes/14.json: nested deeper than 128 levels"},
      {deepValue, "expected an integer, got [[[[..."},
      {deepestValue, "assets/scenes/14.json: nested deeper than 128 levels"},
      {R"({"objects": [{"prefab": "A"}]})", "more than 20000 objects in one load"},
  };
  for (const Case& c : cases) {
    try {
      loader.ParseScene(c.text, "14", -1, "assets/scenes/14.json");
      // Names the case by its expected detail, since the text itself can run to 200000 characters.
      ADD_FAILURE() << c.detail << ": loaded without complaint";
    } catch (const SceneLoadError& e) {
      // A part is enough here: the first and third cases look for the file name and the reason
      // together, the others for the reason alone.
      EXPECT_NE(std::string(e.what()).find(c.detail), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace bw
