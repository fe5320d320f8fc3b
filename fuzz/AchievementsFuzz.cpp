// achievements.json of the local game services: any file loads (kept aside when broken).
#include "FuzzInput.h"
#include "platform/services/CallbackQueue.h"
#include "platform/services/LocalGameServices.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bw::fuzz::Quiet();
  std::filesystem::remove_all(bw::fuzz::Scratch() / "services");
  bw::fuzz::WriteInput("services/achievements.json", data, size);
  bw::CallbackQueue answers;
  bw::LocalGameServices services(answers, bw::fuzz::Scratch() / "services");
  services.AchievementProgress("first_60");
  services.BestScore("levels");
  return 0;
}
