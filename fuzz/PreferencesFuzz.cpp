// prefs.json: any file loads (kept aside when broken), and what loads saves and loads again.
#include <cstdlib>

#include "FuzzInput.h"
#include "platform/prefs/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bw::fuzz::Quiet();
  std::filesystem::remove_all(bw::fuzz::Scratch() / "prefs");
  const std::filesystem::path file = bw::fuzz::WriteInput("prefs/prefs.json", data, size);
  bw::PreferenceStore store(file);
  const std::int32_t level = store.GetInt("LastLevel", -7);
  const std::string locale = store.GetString("Locale", "none");
  store.SetInt("Fuzzed", 1);
  if (!store.Save()) return 0;  // a file that could not be kept aside is left alone
  bw::PreferenceStore again(file);
  if (again.GetInt("LastLevel", -7) != level || again.GetString("Locale", "none") != locale) std::abort();
  return 0;
}
