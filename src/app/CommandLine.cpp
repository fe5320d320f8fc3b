/*
 * Turns the program's arguments into an `AppOptions` and a verdict on whether the game may start.
 * The helper checks answer in CLI11's validator convention: an empty string accepts the value,
 * anything else is the error shown to the user. Single values are checked while the line is
 * parsed; rules that span several options run in a callback once all values are known. Both kinds
 * of failure, and a request for help, end in one catch block that fills the result.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <sstream>

namespace bw {
namespace {

constexpr int kMaxSide = 8192;

// A bare name such as `shot.png` has no parent path and passes without a folder check. The
// extension must match exactly, so `shot.PNG` is refused.
std::string ValidScreenshot(const std::string& path) {
  std::filesystem::path p(path);
  if (p.extension() != ".png") return "the screenshot must be a .png file: " + path;
  std::filesystem::path folder = p.parent_path();
  std::error_code ec;
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
    return "there is no folder " + folder.string() + " to write the screenshot in";
  return {};
}

// A path that does not exist yet is accepted, because `AppServices` creates the folder at
// start-up.
std::string ValidDataDir(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_directory(path, ec))
    return path + " is a file, not a data folder";
  return {};
}

// "top,bottom,left,right" in reference pixels, each from 0 to the reference's size.
std::string ParseSafeArea(const std::string& text, SafeAreaInsets* insets) {
  // With `120,60,0,0` the first pass reads 120 and leaves `comma` at its initial value; each later
  // pass reads a comma, then a number.
  float values[4];
  std::istringstream in(text);
  for (int i = 0; i < 4; ++i) {
    char comma = ',';
    if ((i > 0 && !(in >> comma)) || comma != ',' || !(in >> values[i]) || values[i] < 0.0f || values[i] > 1920.0f)
      return "--safe-area takes top,bottom,left,right in reference pixels (0 to 1920), e.g. 120,60,0,0; got \"" +
             text + "\"";
  }
  // Reading a char skips white space, so trailing blanks pass, while a fifth number fails on its
  // comma.
  if (char extra; in >> extra) return "--safe-area takes four numbers; got \"" + text + "\"";
  // A null `insets` means the text is only being checked.
  if (insets) *insets = {values[0], values[1], values[2], values[3]};
  return {};
}

}  // namespace

CommandLineResult CommandLine::Parse(int argc, const char* const* argv, AppOptions& options) {
  CLI::App cli{"Ballworks: drag the pieces onto the board, turn them, and bring the ball home.", "ballworks"};
  auto* headless = cli.add_flag("--headless", options.headless, "Run without window, audio or display");
  cli.add_option("--scene", options.scene, "The scene to start in")->capture_default_str();
  auto* frames = cli.add_option("--frames", options.frames, "Run this many frames, then end")
                     ->check(CLI::PositiveNumber);
  cli.add_option("--screenshot", options.screenshotPath, "Draw the last frame into this PNG file")
      ->check(CLI::Validator(ValidScreenshot, "FILE.png"));
  cli.add_option("--data-dir", options.dataDir, "Keep saves and preferences in this folder")
      ->check(CLI::Validator(ValidDataDir, "DIR"));
  auto* width = cli.add_option("--width", options.width, "Window width in points (picture width when headless)")
      ->check(CLI::Range(1, kMaxSide))
      ->capture_default_str();
  auto* height = cli.add_option("--height", options.height, "Window height in points (picture height when headless)")
      ->check(CLI::Range(1, kMaxSide))
      ->capture_default_str();
  std::string safeArea;
  auto* safeAreaOption =
      cli.add_option("--safe-area", safeArea,
                     "Keep the UI clear of these insets (top,bottom,left,right in reference pixels), as on a "
                     "phone with a notch")
          ->check(CLI::Validator([](const std::string& text) { return ParseSafeArea(text, nullptr); },
                                 "TOP,BOTTOM,LEFT,RIGHT"));
  auto* script =
      cli.add_option("--script", options.scriptPath, "Play the taps, drags and turns in this JSON file")
          ->check(CLI::ExistingFile);
  auto* replay =
      cli.add_option("--replay", options.replayPath,
                     "Play back a recorded level visit (opens its level; headless, ends when done)")
          ->check(CLI::ExistingFile);
  auto* wait = cli.add_option("--replay-wait", options.replayWaitSeconds,
                              "Headless playback ends this many seconds after the last action")
                   ->check(CLI::Range(0.0f, 3600.0f))
                   ->capture_default_str();
  replay->excludes(script);
  wait->needs(replay);
  // Runs after the values are stored, so `options` may already be changed when `run` comes back
  // false.
  cli.callback([&] {
    // The validator has already accepted this text, so the returned error can be ignored.
    if (safeAreaOption->count() > 0) ParseSafeArea(safeArea, &options.safeArea);
    // A player's window fits the display and remembers its place; a given size is kept as asked.
    options.windowFromDisplay = !options.headless && width->count() == 0 && height->count() == 0;
    // A replay ends by itself; any other headless run needs to be told when.
    if (options.headless && frames->count() == 0 && replay->count() == 0)
      throw CLI::RequiresError(headless->get_name(), "--frames (or --replay)");
    // Counting uses tells a typed `--scene` from the default value.
    if (replay->count() > 0 && cli.get_option("--scene")->count() > 0)
      throw CLI::ExcludesError("--replay", "--scene: the replay names its level");
  });

  CommandLineResult result;
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    std::ostringstream out, err;
    result.run = false;
    // Help gives exit code 0 and a mistake a nonzero one; the string streams keep the text for the
    // caller to print.
    result.exitCode = cli.exit(e, out, err);
    result.message = out.str() + err.str();
  }
  return result;
}

}  // namespace bw
