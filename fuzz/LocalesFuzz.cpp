// A locale's text table.
#include "FuzzInput.h"
#include "platform/services/Localization.h"

// Stores the input as the English Main table in the scratch folder, then looks up a plain key and
// one with an argument.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bw::fuzz::Quiet();
  bw::fuzz::WriteInput("locales/en/Main.json", data, size);
  bw::Localization locales(bw::fuzz::Scratch() / "locales", "en");
  locales.Initialize({"en"});
  locales.Get("Main", "Play");
  locales.Get("Main", "Level {0}", 3);
  return 0;
}
