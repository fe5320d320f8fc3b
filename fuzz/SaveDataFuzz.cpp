// The save record from its bytes: whatever reads must write, and read back to the same record.
#include <cstdlib>

#include "FuzzInput.h"
#include "persistence/Data.h"
#include "platform/storage/nrbf/FormatError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bw::Data read;
  try {
    read = bw::Data::FromBytes(std::span(data, size));
  } catch (const bw::nrbf::FormatError&) {
    return 0;
  }
  const std::vector<std::uint8_t> written = read.ToBytes();
  if (bw::Data::FromBytes(written).ToBytes() != written) std::abort();
  return 0;
}
