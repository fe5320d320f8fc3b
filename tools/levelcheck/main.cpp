// Plays every named level headless and judges it by the rules every level keeps.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "levelcheck/AppLevelSession.h"
#include "levelcheck/LevelCheck.h"
#include "platform/core/Log.h"

namespace {

const char* Mark(bool ok) { return ok ? "ok" : "FAIL"; }

// "7/8" with a mark when the rule failed on it.
std::string Tally(const bw::RunTally& t, bool ok) {
  // With nothing tried the cell is a dash, whatever `ok` says. Otherwise 7 good of 8 gives "7/8",
  // or "7/8!" when the rule failed.
  if (t.tried == 0) return "-";
  return std::to_string(t.good) + "/" + std::to_string(t.tried) + (ok ? "" : "!");
}

// A share of 0.125 prints as "12.5%". As in Tally, nothing tried gives a dash, which keeps it
// apart from a real 0.0%.
std::string Percent(const bw::RunTally& t) {
  if (t.tried == 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", 100.0f * t.Share());
  return text;
}

// The levels a rework list names: {"levels": ["8", "10"], ...}. Empty, with `error` set, when
// the file cannot be read.
std::set<std::string> ReadRework(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot open the rework list";
    return {};
  }
  // With exceptions off, broken JSON comes back as a discarded value. That is no object, so it
  // ends in the same error as a list of the wrong shape.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
    error = path + ": levels: expected a list of level names";
    return {};
  }
  std::set<std::string> levels;
  for (const nlohmann::json& level : doc["levels"]) {
    // One entry that is not a string rejects the whole list: {"levels": ["3", 8]} gives "got 8"
    // and an empty set, not a set holding "3". The caller must look at `error`, since an empty
    // list is valid and also returns an empty set.
    if (!level.is_string()) {
      error = path + ": levels: expected a level name, got " + level.dump();
      return {};
    }
    levels.insert(level.get<std::string>());
  }
  return levels;
}

}  // namespace

// Reads the options, plays the levels through LevelCheck, then prints in two passes: a verdict
// with its notes for each level, and a table with one row per level. Once the arguments are
// parsed, it returns 0 when no unlisted level failed, 1 when at least one did, and 2 when the
// check could not be done as asked: a bad rework list, no levels to check or an unknown level
// name.
int main(int argc, char** argv) {
  CLI::App cli{
      "Checks that levels are solvable with their hints, are puzzles, can be dropped on, are not finicky, "
      "need every piece, cannot be skipped and keep the guide's limits."};
  std::vector<std::string> levels;
  bool verbose = false;
  // hardware_concurrency may return 0 when the count is not known; two workers are used then.
  unsigned cores = std::thread::hardware_concurrency();
  int workers = cores > 0 ? static_cast<int>(cores) : 2;
  int drops = bw::LevelCheck::kRandomDrops;
  std::string replays = (std::filesystem::temp_directory_path() / "ballworks-levelcheck-replays").string();
  cli.add_option("LEVEL", levels, "Scene names to check; every numbered level of the build order when none");
  cli.add_option("-j,--jobs", workers,
                 "Games played at once, each in a process of its own (default: the cores)")
      ->check(CLI::PositiveNumber);
  cli.add_option("--drops", drops, "Random drops tried per level for the no-skip rule")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  cli.add_flag("-v,--verbose", verbose,
               "Show the game's error lines, and where the pieces lay in each random drop that solved, for "
               "every level");
  cli.add_option("--replays", replays,
                 "Keep the replay of each level's solution run here as LEVEL.json, to watch with "
                 "ballworks --replay")
      ->capture_default_str();
  std::string reworkFile;
  cli.add_option(
      "--rework", reworkFile,
      "A JSON list of levels waiting for rework: their failures are shown but do not fail the check");
  // The macro returns from main by itself on a bad argument or after printing the help, so the
  // code below sees options that passed their checks.
  CLI11_PARSE(cli, argc, argv);

  std::set<std::string> rework;
  // The list is read before a game is played, so a bad one stops the run at once. Without the
  // option the set stays empty and each failure counts.
  if (!reworkFile.empty()) {
    std::string error;
    rework = ReadRework(reworkFile, error);
    if (!error.empty()) {
      std::fprintf(stderr, "levelcheck: %s\n", error.c_str());
      return 2;
    }
  }

  // The game's chatter would bury the verdicts; each run keeps its error lines for its level.
  bw::Log::SetSink([](bw::LogLevel, std::string_view) {});

  bw::LevelCheck check(bw::AppLevelSession::Factory(bw::AppOptions{}));
#ifdef __EMSCRIPTEN__
  // The browser build cannot copy its process: its games are played one after another.
  check.SetWorkers(0);
#else
  check.SetWorkers(workers);
#endif
  check.SetRandomDrops(drops);
  // An empty --replays turns the keeping of replays off, here and in the closing message.
  if (!replays.empty()) {
    // The error_code overload does not throw, so a folder that cannot be made does not end the
    // program here.
    std::error_code ec;
    std::filesystem::create_directories(replays, ec);
    check.SetReplayFolder(replays);
  }
  // Names given on the command line are checked in the order given. The second test catches a
  // build order that yields no numbered level, where an empty run would otherwise end as a pass.
  if (levels.empty()) levels = check.NumberedLevels();
  if (levels.empty()) {
    std::fprintf(stderr, "levelcheck: the build order holds no numbered level; name the levels to check\n");
    return 2;
  }

  std::vector<bw::LevelCheckResult> results = check.CheckAll(levels);
  bool unknown = false;
  for (const bw::LevelCheckResult& r : results) {
    // An unknown name is reported and the loop goes on, so that several wrong names show up in one
    // run.
    if (r.missing) {
      std::fprintf(stderr, "levelcheck: unknown level \"%s\" (no such scene in assets/scenes)\n",
                   r.level.c_str());
      unknown = true;
      continue;
    }
    // Being listed changes the wording and the exit code, not the verdict: a listed level that
    // passes is still pointed out, so that the list can shrink.
    const bool listed = rework.count(r.level) > 0;
    std::printf("%s ... %s\n", r.level.c_str(),
                r.Passed() ? (listed ? "pass (listed for rework: take it off the list)" : "pass")
                           : (listed ? "FAIL (listed for rework)" : "FAIL"));
    if (!r.error.empty()) std::printf("    %s\n", r.error.c_str());
    for (const std::string& note : r.notes) std::printf("    %s\n", note.c_str());
    if (verbose || !r.Passed())
      for (const std::string& line : r.gameErrors) std::printf("    game: %s\n", line.c_str());
    if (verbose)
      for (const std::string& drop : r.solvingDrops) std::printf("    drop solves: %s\n", drop.c_str());
  }
  // Leaves before the table, so the rows below are never of a missing level.
  if (unknown) return 2;

  std::printf("\n%-8s %5s %5s %6s %5s %7s %6s %6s %7s %7s %5s %5s %4s %7s %5s %8s %6s\n", "level", "hints",
              "solv", "puzzle", "drop", "clear", "shifts", "turns", "subsets", "drops", "far", "short",
              "data", "screens", "tries", "time", "result");
  int failed = 0, waiting = 0;
  for (const bw::LevelCheckResult& r : results) {
    // The conditional picks which counter to raise. With three failures, one of them listed,
    // `failed` ends at 2 and `waiting` at 1. This comes before the error branch, so a level that
    // ended in an error is counted by the same rule.
    if (!r.Passed()) ++(rework.count(r.level) ? waiting : failed);
    if (!r.error.empty()) {
      std::printf("%-8s %5s %5s %6s %5s %7s %6s %6s %7s %7s %5s %5s %4s %7s %5s %8s %6s\n", r.level.c_str(),
                  "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "ERROR");
      continue;
    }
    // The solution run's try and game time at the goal; a dash when it never got there.
    char tries[16] = "-", time[16] = "-";
    if (r.solutionReached) {
      std::snprintf(tries, sizeof tries, "%d", r.solutionTries);
      std::snprintf(time, sizeof time, "%.2f s", r.solutionTime);
    }
    // A screen agrees when it matches the reference run in both reaching the goal and the number
    // of tries. If the reference took 2 tries and four screens took 2, 2, 2 and 3, the cell starts
    // "3/4". The "!" comes from screensAgree, not from this count.
    int agree = 0;
    for (const bw::ScreenRun& s : r.screens)
      agree += s.reached == r.solutionReached && s.tries == r.solutionTries;
    std::string screens =
        std::to_string(agree) + "/" + std::to_string(r.screens.size()) + (r.screensAgree ? "" : "!");
    // The mark is worked out here from the share against kMinTolerance, so some moved solutions
    // may fail without a "!".
    std::string shifts = Tally(r.shifts, r.shifts.Share() >= bw::LevelCheck::kMinTolerance);
    std::string turns = Tally(r.turns, r.turns.Share() >= bw::LevelCheck::kMinTolerance);
    std::string drops = Percent(r.drops) + (r.noSkip ? "" : "!");
    // The widths must match those of the heading and of the error row above, or the columns drift
    // apart.
    std::printf("%-8s %5zu %5s %6s %5s %7s %6s %6s %7s %7s %5d %5d %4s %7s %5s %8s %6s\n", r.level.c_str(),
                r.hints.size(), Mark(r.solvable), Mark(r.puzzle), Mark(r.droppable),
                Tally(r.clearance, r.droppable).c_str(), shifts.c_str(), turns.c_str(),
                Tally(r.subsets, r.everyPieceNeeded).c_str(), drops.c_str(), r.farSolves, r.shortSolves,
                Mark(r.sane), screens.c_str(), tries, time,
                r.Passed()              ? "pass"
                : rework.count(r.level) ? "rework"
                                        : "FAIL");
  }
  // The worker count differs with -j, and the tool's test drops this line by finding "worker(s)"
  // in it; keep that text here and out of the verdict lines.
  std::printf("\n%zu level(s), %d failed, %d more listed for rework; %d worker(s)\n", results.size(), failed,
              waiting, workers);
  std::printf(
      "clear: places a finger's error around each ghost that take the piece; shifts, turns: moved solutions "
      "that still solve;\nsubsets: strict subsets of the pieces that fail, as they must; drops: random drops "
      "that solve; far: of those, with every piece far from every hint;\nshort: of those, with fewer pieces "
      "than "
      "the solution; "
      "screens: shapes where the solution ends as on the reference screen; !: a failed rule\n");
  if (!replays.empty())
    std::printf("replays of the solution runs: %s (watch one with: ballworks --replay %s/LEVEL.json)\n",
                replays.c_str(), replays.c_str());
  // Failures listed for rework are left out: with `failed` at 0 and `waiting` at 3 the check still
  // succeeds.
  return failed == 0 ? 0 : 1;
}
