/*
 * Checks what a faulty or absent controller file leads to: the exact message, how often it is
 * logged, and the state the Animator is left in. The fixture gives each test a temporary folder
 * and a library rooted there, while messages show paths under "assets". Tests write JSON into that
 * folder, then either load it through the library directly or name it on an Animator and run
 * frames, which is when the Animator loads it. Logs are captured before the load, since the
 * messages appear during it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "AnimationTestScene.h"

namespace bw::testing {
namespace {

// Controllers written to a folder of their own, named in messages as the game's assets.
struct BrokenControllers : AnimationScene {
  std::filesystem::path root;
  // Gets its real root in SetUp, once the folder exists. The "assets" label is what messages print
  // in place of the temporary path, which keeps the expected texts the same on every run.
  AnimatorControllerLibrary library{"", "assets"};

  // The base SetUp has to run too, because it creates and starts the scene that the tests add
  // objects to.
  void SetUp() override {
    AnimationScene::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and a random number keep repeated or parallel runs out of each other's
    // folders, which matters because TearDown deletes the whole tree.
    root = std::filesystem::temp_directory_path() /
           ("ballworks-anim-" + std::string(info->name()) + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(root / "animations");
    library.SetRoot(root, "assets");
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  // Replaces any earlier file of that name. The stream is a temporary that closes at the end of
  // the statement, so the text is on disk before a load can follow.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(root / "animations" / (name + ".json")) << text;
  }
};

// One faulty file and the start of its expected message. The field path in a message uses
// zero-based indexes for array items and the state's name for fields inside a state: key times 0,
// 0.5, 0.25 fail at keys/2, and the value "45deg" of the first key is keys/0/1. A repeated state
// name is reported by index, as states/1/name, since the name would not tell the two apart.
struct Case {
  std::string json;
  const char* message;
};

TEST_F(BrokenControllers, FileFaultsNameTheFileAndTheField) {
  // A valid list of states, added to the cases whose fault lies elsewhere, so that the
  // missing-states message cannot come first.
  const std::string s = R"("states": [{"name": "Idle"}])";
  const std::vector<Case> cases = {
      {"{", "assets/animations/Broken.json: not valid JSON: parse error at line 1, column 2"},
      {"[]", "assets/animations/Broken.json: expected an object, got []"},
      {"{}", "assets/animations/Broken.json: states: missing"},
      {R"({"states": [{"name": "Idle", "lop": true}]})",
       "assets/animations/Broken.json: states/Idle/lop: unknown field; expected one of name, clip, speed, "
       "loop"},
      {R"({"states": [{"name": "Open", "clip": {"curves": [{"path": "Left", "property": "rotation",
          "keys": [[0, 0], [0.5, 90], [0.25, 0]]}]}}]})",
       "assets/animations/Broken.json: states/Open/clip/curves/0/keys/2: key times must increase"},
      {R"({"states": [{"name": "Open", "clip": {"curves": [{"property": "rotation.z", "keys": [[0, 0]]}]}}]})",
       "assets/animations/Broken.json: states/Open/clip/curves/0/property: unknown property \"rotation.z\""},
      {R"({"states": [{"name": "Open", "clip": {"curves": [{"property": "rotation", "keys": [[0, "45deg"]]}]}}]})",
       "assets/animations/Broken.json: states/Open/clip/curves/0/keys/0/1: expected a number, got \"45deg\""},
      {R"({"states": [{"name": "Open", "clip": {"length": 0.5, "events": [{"time": 1, "name": "Done"}]}}]})",
       "assets/animations/Broken.json: states/Open/clip/length: 0.500000 is shorter than its last key or "
       "event"},
      {(R"({"defaultState": "Closed", )" + s + "}"),
       "assets/animations/Broken.json: defaultState: no state \"Closed\""},
      {R"({"states": [{"name": "Idle"}, {"name": "Idle"}]})",
       "assets/animations/Broken.json: states/1/name: \"Idle\" is declared twice"},
      {(R"({"transitions": [{"from": "Idle", "to": "Opening", "exitTime": 1}], )" + s + "}"),
       "assets/animations/Broken.json: transitions/0/to: no state \"Opening\""},
      {(R"({"transitions": [{"from": "Idle", "to": "Idle"}], )" + s + "}"),
       "assets/animations/Broken.json: transitions/0: needs conditions, an exitTime, or both"},
      {(R"({"parameters": [{"name": "Open", "type": "trigger"}],
          "transitions": [{"from": "any", "to": "Idle", "conditions": [{"parameter": "Opn"}]}], )" +
        s + "}"),
       "assets/animations/Broken.json: transitions/0/conditions/0/parameter: no parameter \"Opn\""},
      {(R"({"parameters": [{"name": "Open", "type": "trigger"}],
          "transitions": [{"from": "any", "to": "Idle", "conditions": [{"parameter": "Open", "is": true}]}], )" +
        s + "}"),
       "assets/animations/Broken.json: transitions/0/conditions/0: \"Open\" is a trigger: name it alone"},
      {(R"({"parameters": [{"name": "Tap", "type": "boolean"}], )" + s + "}"),
       "assets/animations/Broken.json: parameters/0/type: expected \"trigger\", \"bool\", \"float\" or "
       "\"int\", "
       "got \"boolean\""},
  };
  for (const Case& c : cases) {
    // Every case reuses the name "Broken", so the result remembered from the previous case must go
    // before the new text can be read.
    library.Clear();
    Write("Broken", c.json);
    // A new capture for each case, so that a match cannot come from an earlier one.
    CapturedLog log;
    const auto& result = library.Load("Broken");
    EXPECT_EQ(result.controller, nullptr) << c.json;
    // Compares only the beginning, which leaves room for detail after it, such as the JSON
    // parser's own wording in the first case.
    EXPECT_TRUE(result.error.starts_with(c.message)) << "got: " << result.error;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.json;
  }
}

TEST_F(BrokenControllers, MissingObjectIsReportedAndTheAnimatorDoesNothing) {
  // Only the third curve has a wrong path, "Lft". The two good ones are there to show that one bad
  // path stops the whole controller.
  Write("Platform", R"({
    "parameters": [{"name": "Open", "type": "trigger"}],
    "states": [
      {"name": "Closed"},
      {"name": "Open", "clip": {"curves": [
        {"path": "Left", "property": "rotation", "keys": [[0, 0], [0.25, -90]]},
        {"path": "Right", "property": "rotation", "keys": [[0, 0], [0.25, 90]]},
        {"path": "Lft", "property": "rotation", "keys": [[0, 0], [0.25, -90]]}
      ]}}
    ],
    "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"parameter": "Open"}]}]
  })");
  GameObject& platform = scene->CreateObject("Platform");
  GameObject& left = platform.CreateChild("Left");
  platform.CreateChild("Right");
  auto& animator = platform.AddComponent<Animator>();
  animator.UseLibrary(library);
  animator.controller = "Platform";

  // Naming the controller has not loaded it yet, so a capture started here still sees the message
  // from the first frame.
  CapturedLog log;
  engine.RunFrames(5);
  animator.SetTrigger("Open");
  // Half a second is twice the 0.25 s swing. If the good curves had been applied, Left would stand
  // at -90 by now.
  engine.RunFrames(30);
  const char* expected =
      "assets/animations/Platform.json: states/Open/clip/curves/2/path: no object \"Lft\" under "
      "\"Platform\"";
  EXPECT_EQ(animator.Error(), expected);
  ASSERT_EQ(log.Lines().size(), 1u) << "one message, not one per frame or per call";
  EXPECT_EQ(log.Lines()[0].text, expected);
  EXPECT_FALSE(animator.Ready());
  EXPECT_EQ(animator.CurrentStateName(), "");
  EXPECT_EQ(left.GetTransform().LocalRotation(), 0.0f) << "nothing is half-animated";
}

TEST_F(BrokenControllers, ColourCurveNeedsAColouredComponent) {
  // The path is right and Glow exists, but it has no component that takes a colour, so the fault
  // is reported on the property and not on the path.
  Write("Fade", R"({"states": [{"name": "Fade", "clip": {"curves": [
      {"path": "Glow", "property": "color.a", "keys": [[0, 1], [1, 0]]}]}}]})");
  GameObject& logo = scene->CreateObject("Logo");
  logo.CreateChild("Glow");
  auto& animator = logo.AddComponent<Animator>();
  animator.UseLibrary(library);
  animator.controller = "Fade";
  CapturedLog log;
  engine.RunFrames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "assets/animations/Fade.json: states/Fade/clip/curves/0/property: "
                           "color.a needs a coloured component"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "on \"Logo/Glow\""));
}

TEST_F(BrokenControllers, MissingFileOrBadNameIsReportedOnceForEveryAnimatorNamingIt) {
  CapturedLog log;
  // Three animators but two distinct names. The library remembers a failed load as well, so the
  // second "Nowhere" adds no line, and neither do the later frames.
  for (const char* name : {"Nowhere", "Nowhere", "../Spring"}) {
    GameObject& o = scene->CreateObject(name);
    auto& animator = o.AddComponent<Animator>();
    animator.UseLibrary(library);
    animator.controller = name;
  }
  engine.RunFrames(3);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].text, "assets/animations/Nowhere.json: cannot open the file");
  // This name is refused as a name, so the message quotes it as given instead of an asset path.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "animator controller \"../Spring\": not a resource name"));
}

TEST_F(BrokenControllers, AFixedNameLoadsAfterABrokenOne) {
  Write("Good", R"({"states": [{"name": "Idle"}]})");
  GameObject& o = scene->CreateObject("Thing");
  auto& animator = o.AddComponent<Animator>();
  animator.UseLibrary(library);
  animator.controller = "Missing";
  engine.RunFrames(1);
  EXPECT_FALSE(animator.Ready());
  // Assigning another name to a running Animator is enough: the next frame loads it, clears the
  // old error and enters the only state.
  animator.controller = "Good";
  engine.RunFrames(1);
  EXPECT_TRUE(animator.Ready());
  EXPECT_EQ(animator.Error(), "");
  EXPECT_TRUE(animator.IsInState("Idle"));
}

}  // namespace
}  // namespace bw::testing
