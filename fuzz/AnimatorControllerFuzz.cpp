// Animation controllers.
#include "FuzzInput.h"
#include "platform/animation/AnimatorControllerReader.h"

// Hands the input to the controller reader directly as text, with no scratch file written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bw::AnimatorControllerReader::ReadText(bw::fuzz::Text(data, size), "assets/animations/Fuzzed.json");
  return 0;
}
