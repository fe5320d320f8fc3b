/*
 * Checks the text form of a replay: what is written is read back equal, left-out fields get
 * defaults, and faulty input is refused with a message that says where the mistake lies.
 * EveryAction builds the sample for the round trip and for the first save. The first three tests
 * work on strings alone, and the "r.json" they pass to Parse is just the name that messages should
 * carry. The last test goes through the disk, with Save and Load working in a scratch folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchFolder.h"
#include "replay/ReplayFile.h"

namespace bw::test {
namespace {

// The sample has to obey the rules Parse checks. Ticks never go down, though two actions may share
// one, as both pauses do at 150. The two placements come first and create pieces 0 and 1, which
// the later Move and Turn refer to. Pause goes on before it goes off, and path ticks stay between
// liftedAt and the action's tick, such as 30, 31 and 40 for the first placement.
Replay EveryAction() {
  Replay r;
  r.level = "7";
  // Values with no short decimal form: they must come back bit for bit.
  r.actions = {
      {.tick = 40,
       .action = EReplayAction::Place,
       .kind = EDraggableType::Launcher45,
       .entry = "Shell/Canvas/Tray/Entries/Rect A",
       .position = {0.1f, -1.0f / 3.0f},
       .rotation = 12.345678f,
       .liftedAt = 30,
       .path = {{30, {0, -6.15f}, 0}, {31, {0.4f, -4.0f / 7.0f}, 0}, {40, {0.1f, -1.0f / 3.0f}, 0}}},
      {.tick = 41,
       .action = EReplayAction::Place,
       .kind = EDraggableType::GravityModifier,
       .position = {3e-7f, 2},
       .liftedAt = 41},
      {.tick = 95, .action = EReplayAction::Move, .piece = 1, .position = {1.7f, 0.25f}, .liftedAt = 80},
      {.tick = 140,
       .action = EReplayAction::Turn,
       .piece = 0,
       .rotation = -45,
       .liftedAt = 120,
       .path = {{120, {1, 2}, 0}, {126, {1, 2}, -15}, {133, {1, 2}, -30.000002f}}},
      {.tick = 150, .action = EReplayAction::Pause, .on = true},
      {.tick = 150, .action = EReplayAction::Pause, .on = false},
      {.tick = 200, .action = EReplayAction::TapBall},
  };
  r.result = ReplayResult{true, 2, 7.0333333f, 512};
  return r;
}

TEST(ReplayFile, WritesEveryActionAndReadsItBackBitForBit) {
  Replay written = EveryAction();
  std::string text = ReplayFile::ToJson(written);
  std::string error;
  std::optional<Replay> read = ReplayFile::Parse(text, "r.json", &error);
  // This must stop the test, because the next line dereferences the optional, which is undefined
  // when it is empty.
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, written);

  // What is left is the level name alone, so the second round trip covers the smallest replay: an
  // empty action list and no result.
  written.result.reset();
  written.actions.clear();
  read = ReplayFile::Parse(ReplayFile::ToJson(written), "r.json", &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, written) << "no action and no result is a replay too";
}

TEST(ReplayFile, LeftOutFieldsTakeTheirDefaults) {
  std::string error;
  auto read = ReplayFile::Parse(R"({"version": 1, "level": "3", "actions": [
      {"tick": 5, "action": "place", "kind": "Spring", "position": [1, 2]},
      {"tick": 9, "action": "turn", "piece": 0, "rotation": 30}]})",
                                "r.json", &error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->actions.size(), 2u);
  EXPECT_EQ(read->actions[0].rotation, 0.0f);
  EXPECT_TRUE(read->actions[0].entry.empty()) << "straight onto the board";
  // This default is not a constant but the action's own tick: the turn at tick 9 names no liftedAt
  // and gets 9.
  EXPECT_EQ(read->actions[1].liftedAt, 9) << "lifted and put down at once";
  EXPECT_FALSE(read->result);
}

TEST(ReplayFile, MistakesNameTheFileAndTheField) {
  // Wraps a list of actions in an otherwise valid document, so the mistake under test is the one
  // thing wrong with it. The second argument lands after the closing bracket and must bring its
  // own comma: an empty list with ', "speed": 2' gives a document ending in '"actions": [],
  // "speed": 2}'.
  auto file = [](const std::string& actions, const std::string& rest = "") {
    return R"({"version": 1, "level": "7", "actions": [)" + actions + "]" + rest + "}";
  };
  // A correct placement at tick 10 that creates piece 0. Cases that put it first can move or turn
  // that piece, and the faulty action then has index 1, which is why their messages start with
  // "actions/1".
  const std::string place = R"({"tick": 10, "action": "place", "kind": "Rect", "position": [0, 0]})";
  struct Case {
    std::string text;
    // Part of the expected message, not the whole of it. Entries starting with "r.json: " also pin
    // down the file name, while the others check the path to the field and the reason.
    const char* says;
  } cases[] = {
      {"{", "r.json: not valid JSON"},
      {"[]", "r.json: expected an object"},
      {R"({"level": "7", "actions": []})", "r.json: version: missing"},
      {R"({"version": 2, "level": "7", "actions": []})", "r.json: version: expected 1, got 2"},
      {R"({"version": 1, "level": "", "actions": []})", "r.json: level: expected a name"},
      {R"({"version": 1, "level": "7", "actions": {}})", "r.json: actions: expected a list"},
      {file("", R"(, "speed": 2)"), "r.json: speed: unknown field"},
      {file(R"({"action": "tapBall"})"), "actions/0/tick: missing"},
      {file(R"({"tick": -1, "action": "tapBall"})"),
       "actions/0/tick: expected a whole number from 0, got -1"},
      {file(R"({"tick": 1.5, "action": "tapBall"})"), "actions/0/tick: expected a whole number"},
      {file(R"({"tick": 1, "action": "jump"})"), "actions/0/action: expected \"place\""},
      {file(R"({"tick": 1, "action": "tapBall", "at": [0, 0]})"), "actions/0/at: unknown field"},
      {file(R"({"tick": 9, "action": "tapBall"}, {"tick": 8, "action": "tapBall"})"),
       "actions/1/tick: 8 comes before the previous action's tick 9"},
      {file(R"({"tick": 1, "action": "place", "kind": "Plank", "position": [0, 0]})"),
       "actions/0/kind: expected one of Rect, Spring"},
      {file(R"({"tick": 1, "action": "place", "kind": "Rect", "position": [0]})"),
       "actions/0/position: expected a point [x, y]"},
      {file(R"({"tick": 1, "action": "place", "kind": "Rect", "position": [0, "up"]})"),
       "actions/0/position/1: expected a number"},
      {file(R"({"tick": 1, "action": "place", "kind": "Rect", "position": [0, 1e40]})"),
       "r.json: a number is too large"},
      {file(R"({"tick": 1, "action": "place", "kind": "Rect", "position": [0, 0], "entry": 3})"),
       "actions/0/entry: expected a name"},
      {file(R"({"tick": 1, "action": "move", "piece": 0, "position": [0, 0]})"),
       "actions/0/piece: there is no piece 0: 0 placed before this action"},
      {file(place + R"(, {"tick": 20, "action": "turn", "piece": 1, "rotation": 15})"),
       "actions/1/piece: there is no piece 1"},
      {file(place + R"(, {"tick": 20, "action": "turn", "piece": 0})"), "actions/1/rotation: missing"},
      {file(place + R"(, {"tick": 20, "action": "move", "piece": 0, "position": [0, 0], "liftedAt": 21})"),
       "actions/1/liftedAt: 21 is after the action's tick 20"},
      {file(place + R"(, {"tick": 20, "action": "turn", "piece": 0, "rotation": 15, "path": {}})"),
       "actions/1/path: expected a list"},
      {file(place + R"(, {"tick": 20, "action": "turn", "piece": 0, "rotation": 15, "path": [[20, 0, 0]]})"),
       "actions/1/path/0: expected [tick, x, y, degrees]"},
      {file(place + R"(, {"tick": 20, "action": "move", "piece": 0, "position": [0, 0], "liftedAt": 12,
                         "path": [[11, 0, 0, 0]]})"),
       "actions/1/path/0/0: tick 11 is not between 12 and the action's tick 20"},
      {file(place + R"(, {"tick": 20, "action": "move", "piece": 0, "position": [0, 0], "liftedAt": 12,
                         "path": [[15, 0, 0, 0], [14, 0, 0, 0]]})"),
       "actions/1/path/1/0: tick 14 is not between 15"},
      {file(place +
            R"(, {"tick": 20, "action": "move", "piece": 0, "position": [0, 0], "path": [[20, 0, 0, "a"]]})"),
       "actions/1/path/0/3: expected a number"},
      {file(R"({"tick": 10, "action": "place", "kind": "Rect", "position": [0, 0], "liftedAt": 5})"),
       "actions/0/entry: missing: only a piece carried out of a tray entry is lifted"},
      {file(R"({"tick": 1, "action": "pause"})"), "actions/0/on: missing"},
      {file(R"({"tick": 1, "action": "pause", "on": false})"), "actions/0/on: the game is not paused"},
      {file(R"({"tick": 1, "action": "pause", "on": true}, {"tick": 2, "action": "pause", "on": true})"),
       "actions/1/on: the game is paused already"},
      {file(R"({"tick": 1, "action": "pause", "on": "yes"})"), "actions/0/on: expected true or false"},
      {file("", R"(, "result": {"completed": true, "tries": 0, "time": 1, "tick": 5})"),
       "result/tries: expected a whole number from 1"},
      {file("", R"(, "result": {"completed": true, "tries": 1, "time": -1, "tick": 5})"),
       "result/time: must not be below zero"},
      {file("", R"(, "result": {"completed": true, "tries": 1, "time": 1})"), "result/tick: missing"},
      // A replay names a level of the game, never a file elsewhere on the disk.
      {R"({"version": 1, "level": "../../../etc/some", "actions": []})",
       "r.json: level: expected a level's name"},
      {R"({"version": 1, "level": "..", "actions": []})", "r.json: level: expected a level's name"},
      {R"({"version": 1, "level": "7\\..\\x", "actions": []})", "r.json: level: expected a level's name"},
      {file(R"({"tick": 1e999, "action": "tapBall"})"), "r.json: a number is too large"},
  };
  // The checks inside are EXPECTs, so one failing case does not hide those after it, and each
  // failure prints the document that caused it.
  for (const Case& c : cases) {
    // Declared inside the loop so that a message left by the previous case cannot satisfy this
    // one.
    std::string error;
    EXPECT_FALSE(ReplayFile::Parse(c.text, "r.json", &error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << "\n  said: " << error;
  }
}

TEST(ReplayFile, SavesIntoAFolderItMakesAndReplacesTheOldFileWhole) {
  auto folder = ScratchFolder("bw-replay-file");
  // The test does not create the "replays" folder itself, so the first Save has to.
  auto path = folder / "replays" / "7.json";
  std::string error;
  Replay first = EveryAction();
  ASSERT_TRUE(ReplayFile::Save(first, path, &error)) << error;
  // The second replay is far shorter than the first. If Save wrote over the old file without
  // cutting it, the tail of the old text would remain and the load below would fail.
  Replay second;
  second.level = "7";
  ASSERT_TRUE(ReplayFile::Save(second, path, &error)) << error;
  auto read = ReplayFile::Load(path, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, second);
  // Counts the folder's entries by walking from the first to the default-constructed end iterator.
  // Two saves to one path must leave exactly one entry.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1)
      << "no temporary file is left beside it";

  EXPECT_FALSE(ReplayFile::Load(folder / "none.json", &error));
  EXPECT_NE(error.find("none.json"), std::string::npos) << error;
  { std::ofstream(folder / "bad.json") << R"({"version": 1, "level": "7", "actions": [{"tick": "x"}]})"; }
  // The stream in the line above is a temporary that ends with its statement, so the text is
  // flushed and the file closed before Load opens it.
  EXPECT_FALSE(ReplayFile::Load(folder / "bad.json", &error));
  // Load has to put the name of the file it read in front of the field path, as Parse does with
  // the name it is given.
  EXPECT_NE(error.find("bad.json: actions/0/tick"), std::string::npos) << error;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace bw::test
