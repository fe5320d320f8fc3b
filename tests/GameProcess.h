#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "ScratchFolder.h"

namespace bw::test {

/// How a run of the game's executable ended.
struct GameRun {
  int exitCode = -1;
  std::string output;
};

/// Runs a shell command line with no display and no sound device, and collects what it printed
/// (standard output and error).
inline GameRun RunCommand(const std::string& command) {
  GameRun run;
  FILE* pipe =
      popen(("export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy; " + command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> buffer;
  while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

/// Runs the game's executable with `arguments` (see RunCommand). Every run keeps its save and
/// settings in a folder of its own, never the player's, removed afterwards.
inline GameRun RunGame(const std::string& arguments) {
  std::string data = ScratchFolder("bw-game-data").string();
  std::string command = "'";
  command += BALLWORKS_BINARY;
  command += "' --data-dir '" + data + "' " + arguments;
  GameRun run = RunCommand(command);
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
  return run;
}

}  // namespace bw::test
