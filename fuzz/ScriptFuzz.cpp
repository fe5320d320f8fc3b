// `--script` files.
#include "FuzzInput.h"
#include "app/ScriptedInput.h"

// Loads the input into a new ScriptedInput each time; a refusal is not a failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bw::ScriptedInput script;
  std::string error;
  script.LoadJson(bw::fuzz::Text(data, size), "script.json", &error);
  return 0;
}
