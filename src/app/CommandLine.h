#pragma once

#include <string>

#include "app/AppOptions.h"

namespace bw {

/// What reading the command line decided.
struct CommandLineResult {
  /// False when the game must not start: help was asked for, or the line is wrong.
  bool run = true;
  int exitCode = 0;
  /// Help or the error, to print when `run` is false.
  std::string message;
};

/// The `ballworks` command line:
///   ballworks [--headless --frames N] [--scene NAME] [--screenshot FILE.png] [--data-dir DIR]
///             [--width W --height H] [--script FILE.json]
///   ballworks --replay FILE.json [--headless] [--replay-wait SECONDS] [--data-dir DIR] ...
class CommandLine {
 public:
  /// Fills `options` from the arguments; on a mistake says which option and why.
  static CommandLineResult Parse(int argc, const char* const* argv, AppOptions& options);
};

}  // namespace bw
