/*
 * Checks ScriptedInput from three sides: what loading a JSON script yields, in which frame each
 * command is delivered, and how mistakes are reported. The loading tests read the outcome back
 * through Commands() and the error string. The delivery test adds commands by hand, steps a frame
 * counter itself and compares what a Recorder heard with the expected list. No engine runs here,
 * so a frame is just a number the test passes in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScriptedInput.h"

namespace bw {
namespace {

// The callback receives only the command, so a test must set `now` before each delivery. The
// stored pair then tells the frame of arrival apart from the frame the command asked for.
struct Recorder : IScriptListener {
  std::vector<std::pair<long, ScriptCommand>> heard;  // (frame it arrived in, command)
  long now = 0;
  void OnScriptCommand(const ScriptCommand& command) override { heard.emplace_back(now, command); }
};

TEST(ScriptedInput, ReadsTapsDragsAndTurnsWithTheirDefaults) {
  ScriptedInput script;
  std::string error;
  ASSERT_TRUE(script.LoadJson(R"({"commands": [
      {"frame": 60, "action": "drag", "from": [0, -6], "to": [1.5, 0.5]},
      {"frame": 30, "action": "tap", "at": [0.25, -1.5], "holdFrames": 2},
      {"frame": 90, "action": "turn", "center": [1, 2], "radius": 1.2, "fromDegrees": 0, "toDegrees": -45,
       "frames": 15},
      {"frame": 30, "action": "tap", "at": [1, 1]}]})",
                              "level.json", &error))
      << error;

  const auto& c = script.Commands();
  ASSERT_EQ(c.size(), 4u);
  // In frame order; the two taps of frame 30 keep the order they were written in.
  EXPECT_EQ(c[0].action, EScriptAction::Tap);
  EXPECT_EQ(c[0].point, (Vec2{0.25f, -1.5f}));
  EXPECT_EQ(c[0].holdFrames, 2);
  EXPECT_EQ(c[1].point, (Vec2{1, 1}));
  // This tap names no holdFrames and gets 0, while the other tap of frame 30 gave 2.
  EXPECT_EQ(c[1].holdFrames, 0);
  EXPECT_EQ(c[2].action, EScriptAction::Drag);
  EXPECT_EQ(c[2].frame, 60);
  EXPECT_EQ(c[2].to, (Vec2{1.5f, 0.5f}));
  EXPECT_EQ(c[2].frames, ScriptedInput::kDefaultFrames);
  EXPECT_EQ(c[3].action, EScriptAction::Turn);
  // 1.2 has no exact binary form, hence the tolerant comparison; the points above use values a
  // float holds exactly.
  EXPECT_FLOAT_EQ(c[3].radius, 1.2f);
  EXPECT_FLOAT_EQ(c[3].toDegrees, -45);
  EXPECT_EQ(c[3].frames, 15);
}

TEST(ScriptedInput, HandsEachActionOverOnceWhenItsFrameComes) {
  ScriptedInput script;
  // The x coordinate serves as a label: the final check recognises each command by it.
  auto tapAt = [](long frame, float x) {
    ScriptCommand c;
    c.frame = frame;
    c.point = {x, 0};
    return c;
  };
  script.Add(tapAt(5, 1));
  script.Add(tapAt(0, 2));
  script.Add(tapAt(2, 3));
  script.Add(tapAt(2, 4));

  Recorder recorder;
  // Frames 0 to 3 bring the command of frame 0 and both of frame 2. The one for frame 5 is still
  // waiting, so the script is not done.
  for (recorder.now = 0; recorder.now < 4; ++recorder.now) script.DeliverDue(recorder.now, recorder);
  EXPECT_FALSE(script.Done());
  // A frame that was skipped still gets its actions, late.
  recorder.now = 7;
  script.DeliverDue(7, recorder);
  // Nothing may arrive here. `now` is still 7, so a repeated delivery would show up as a second
  // {7, 1} in the list below.
  script.DeliverDue(8, recorder);
  EXPECT_TRUE(script.Done());

  std::vector<std::pair<long, float>> got;
  for (auto& [frame, c] : recorder.heard) got.emplace_back(frame, c.point.x);
  EXPECT_EQ(got, (std::vector<std::pair<long, float>>{{0, 2}, {2, 3}, {2, 4}, {7, 1}}));
}

TEST(ScriptedInput, MistakesSayWhereAndAddNothing) {
  struct Case {
    std::string text;
    // Part of the expected message: the check searches for it, so the file name may come before it
    // and more detail after it.
    const char* says;
  } cases[] = {
      {R"({"commands": [{"frame": 1, "action": "tap", "at": [0, 0]}, {"frame": 2, "action": "tap", "at": [0]}]})",
       "s.json: commands/1/at: expected a point [x, y], got [0]"},
      {R"({"commands": [{"frame": -1, "action": "tap", "at": [0, 0]}]})",
       "commands/0/frame: expected a whole number"},
      {R"({"commands": [{"frame": 1.5, "action": "tap", "at": [0, 0]}]})", "commands/0/frame"},
      {R"({"commands": [{"action": "tap", "at": [0, 0]}]})", "commands/0/frame: missing"},
      {R"({"commands": [{"frame": 1, "action": "pinch"}]})", "commands/0/action: expected \"tap\""},
      {R"({"commands": [{"frame": 1, "action": "tap", "at": [0, 0], "fram": 3}]})",
       "commands/0/fram: unknown field"},
      {R"({"commands": [{"frame": 1, "action": "drag", "from": [0, 0], "to": [1, 1], "frames": 0}]})",
       "commands/0/frames"},
      {R"({"commands": [{"frame": 1, "action": "turn", "center": [0, 0], "radius": 0, "fromDegrees": 0,
           "toDegrees": 9}]})",
       "commands/0/radius: must be above zero"},
      {R"({"commands": {}})", "commands: expected a list"},
      {R"({"taps": []})", "taps: unknown field"},
      {R"([1, 2])", "expected an object"},
      {R"({"commands": [)", "s.json: not valid JSON"},
      // Numbers past a double's range used to escape the reader as an exception and end the game.
      {R"({"commands": [{"frame": 1, "action": "tap", "at": [1e999, 0]}]})", "s.json: a number is too large"},
      {R"({"commands": [{"frame": 1, "action": "tap", "at": [1e300, 0]}]})",
       "s.json: commands/0/at/0: number 1e+300 is too large"},
      {R"({"commands": [{"frame": 1e999, "action": "tap", "at": [0, 0]}]})", "s.json: a number is too large"},
      {std::string(200, '['), "s.json: nested deeper than 128 levels"},
  };
  for (const Case& c : cases) {
    // Each case gets a new script, so an empty command list afterwards speaks for this load alone.
    ScriptedInput script;
    std::string error;
    EXPECT_FALSE(script.LoadJson(c.text, "s.json", &error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // Loading is all or nothing: in the first case commands/0 is valid and only commands/1 is
    // wrong, yet neither is kept.
    EXPECT_TRUE(script.Commands().empty()) << c.text;
  }
}

// A script names a file; a device or an endless pipe is refused at once instead of read forever.
TEST(ScriptedInput, LoadFileRefusesWhatIsNotAFile) {
  ScriptedInput script;
  std::string error;
  EXPECT_FALSE(script.LoadFile("/dev/urandom", &error));
  EXPECT_EQ(error, "/dev/urandom: not a regular file");
  EXPECT_FALSE(script.LoadFile("/nonexistent/taps.json", &error));
  // Exact equality on the reused string also shows that a new error replaces the earlier one
  // instead of being appended to it.
  EXPECT_EQ(error, "/nonexistent/taps.json: no such file");
}

}  // namespace
}  // namespace bw
