// The save record's JSON form (`ballworks-save write`): anything it accepts becomes a save file
// that reads back.
#include <cstdlib>

#include "FuzzInput.h"
#include "persistence/SaveJson.h"
#include "platform/storage/JsonFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bw::Data read;
  try {
    read = bw::SaveJson::Parse(bw::ParseJsonText<nlohmann::json>(bw::fuzz::Text(data, size), "save.json"));
  } catch (const bw::DataFileError&) {
    return 0;
  } catch (const bw::SaveJson::Error&) {
    return 0;
  }
  const std::vector<std::uint8_t> written = read.ToBytes();
  if (bw::Data::FromBytes(written).ToBytes() != written) std::abort();
  return 0;
}
