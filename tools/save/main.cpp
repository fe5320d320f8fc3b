// The save inspector: prints a save file as JSON, or writes one from JSON.
#include <CLI/CLI.hpp>
#include <iostream>

#include "persistence/SaveJson.h"

// Picks one of two subcommands and hands its path, with the standard streams, to bw::SaveJson,
// whose result becomes the exit code.
int main(int argc, char** argv) {
  CLI::App app{"Reads and writes the game's save file (game.dat) as JSON."};
  app.require_subcommand(1);
  std::string dumpFile;
  std::string writeFile;
  CLI::App* dump = app.add_subcommand("dump", "Print FILE as JSON; members the file lacks are null");
  dump->add_option("FILE", dumpFile, "a save file")->required();
  CLI::App* write =
      app.add_subcommand("write", "Read JSON on stdin and replace FILE with that record, atomically");
  write->add_option("FILE", writeFile, "the save file to write")->required();
  // Returns from main on --help or a bad command line, so no file is touched then.
  CLI11_PARSE(app, argc, argv);
  if (dump->parsed()) return bw::SaveJson::DumpFile(dumpFile, std::cout, std::cerr);
  // No test is needed here: exactly one subcommand is required, so without dump it was write.
  return bw::SaveJson::WriteFile(writeFile, std::cin, std::cerr);
}
