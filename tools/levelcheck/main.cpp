// Plays every named level headless and judges it by the rules every level keeps.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "hints/AppLevelSession.h"
#include "hints/LevelCheck.h"
#include "platform/core/Log.h"

namespace {

const char* Mark(bool ok) { return ok ? "ok" : "FAIL"; }

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{
      "Checks that levels are solvable with their hints, are puzzles, can be dropped and are not finicky."};
  std::vector<std::string> levels;
  bool verbose = false;
  std::string replays = (std::filesystem::temp_directory_path() / "ballworks-levelcheck-replays").string();
  cli.add_option("LEVEL", levels, "Scene names to check; every numbered level of the build order when none");
  cli.add_flag("-v,--verbose", verbose, "Keep the game's own log lines");
  cli.add_option("--replays", replays,
                 "Keep the replay of each level's solution run here as LEVEL.json, to watch with "
                 "ballworks --replay")
      ->capture_default_str();
  CLI11_PARSE(cli, argc, argv);

  // The game's chatter would bury the verdicts; only its errors stay unless asked for.
  if (!verbose)
    bw::Log::SetSink([](bw::LogLevel level, std::string_view text) {
      if (level == bw::LogLevel::Error)
        std::fprintf(stderr, "  game: %.*s\n", static_cast<int>(text.size()), text.data());
    });

  bw::LevelCheck check(bw::AppLevelSession::Factory(bw::AppOptions{}));
  check.SetReplayFolder(replays);
  if (levels.empty()) levels = check.NumberedLevels();
  if (levels.empty()) {
    std::fprintf(stderr, "levelcheck: the build order holds no numbered level; name the levels to check\n");
    return 2;
  }
  std::vector<std::string> unknown;
  for (const std::string& level : levels)
    if (!check.Exists(level)) unknown.push_back(level);
  if (!unknown.empty()) {
    for (const std::string& level : unknown)
      std::fprintf(stderr, "levelcheck: unknown level \"%s\" (no such scene in assets/scenes)\n",
                   level.c_str());
    return 2;
  }

  std::vector<bw::LevelCheckResult> results;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    std::printf("[%zu/%zu] %s ... ", i + 1, levels.size(), levels[i].c_str());
    std::fflush(stdout);
    results.push_back(check.Check(levels[i]));
    const bw::LevelCheckResult& r = results.back();
    std::printf("%s\n", r.Passed() ? "pass" : "FAIL");
    if (!r.error.empty()) std::printf("    %s\n", r.error.c_str());
    for (const std::string& note : r.notes) std::printf("    %s\n", note.c_str());
    std::fflush(stdout);
  }

  std::printf("\n%-16s %6s %9s %7s %10s %7s %6s %8s %7s\n", "level", "hints", "solvable", "puzzle",
              "droppable", "robust", "tries", "time", "result");
  int failed = 0;
  for (const bw::LevelCheckResult& r : results) {
    if (!r.Passed()) ++failed;
    if (!r.error.empty()) {
      std::printf("%-16s %6s %9s %7s %10s %7s %6s %8s %7s\n", r.level.c_str(), "-", "-", "-", "-", "-", "-",
                  "-", "ERROR");
      continue;
    }
    // The solution run's try and game time at the goal; a dash when it never got there.
    char tries[16] = "-", time[16] = "-";
    if (r.solutionReached) {
      std::snprintf(tries, sizeof tries, "%d", r.solutionTries);
      std::snprintf(time, sizeof time, "%.2f s", r.solutionTime);
    }
    std::printf("%-16s %6zu %9s %7s %10s %7s %6s %8s %7s\n", r.level.c_str(), r.hints.size(),
                Mark(r.solvable), Mark(r.puzzle), Mark(r.droppable), Mark(r.robust), tries, time,
                r.Passed() ? "pass" : "FAIL");
  }
  std::printf("\n%zu level(s), %d failed\n", results.size(), failed);
  if (!replays.empty())
    std::printf("replays of the solution runs: %s (watch one with: ballworks --replay %s/LEVEL.json)\n",
                replays.c_str(), replays.c_str());
  return failed == 0 ? 0 : 1;
}
