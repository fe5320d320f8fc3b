// assets/services/ads.json.
#include "FuzzInput.h"
#include "ads/AdsManager.h"

// Writes the input to a scratch ads.json and runs the ad settings loader on it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bw::fuzz::Quiet();
  bw::AdsManager::Settings::Load(bw::fuzz::WriteInput("ads.json", data, size));
  return 0;
}
