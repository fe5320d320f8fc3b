// Ball skins.
#include "FuzzInput.h"
#include "platform/storage/DataFile.h"
#include "skins/BallScriptableObject.h"

// Loads the input as a skin from a scratch file; a DataFileError is an accepted outcome, while any
// other exception escapes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = bw::fuzz::WriteInput("skin.json", data, size);
  try {
    bw::BallScriptableObject::LoadFile(file);
  } catch (const bw::DataFileError&) {
  }
  return 0;
}
