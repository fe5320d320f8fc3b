// Replays: whatever reads writes back to a file that reads to the same replay.
#include <cstdlib>

#include "FuzzInput.h"
#include "replay/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<bw::Replay> replay = bw::ReplayFile::Parse(bw::fuzz::Text(data, size), "replay.json");
  if (!replay) return 0;
  std::string error;
  std::optional<bw::Replay> again =
      bw::ReplayFile::Parse(bw::ReplayFile::ToJson(*replay), "again.json", &error);
  if (!again || !(*again == *replay)) std::abort();
  return 0;
}
