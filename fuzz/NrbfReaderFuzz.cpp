// Feeds arbitrary bytes to the save-format reader. Whatever it accepts must be writable, and the
// written stream must read back and write again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/storage/nrbf/FormatError.h"
#include "platform/storage/nrbf/Reader.h"
#include "platform/storage/nrbf/Writer.h"

namespace {

void TouchTypedAccess(const bw::nrbf::ClassObject& object) {
  for (const bw::nrbf::Member& member : object.Members()) {
    try {
      object.GetInt(member.name);
    } catch (const bw::nrbf::FormatError&) {
    }
    try {
      object.GetString(member.name);
    } catch (const bw::nrbf::FormatError&) {
    }
    try {
      object.GetStringList(member.name);
    } catch (const bw::nrbf::FormatError&) {
    }
    try {
      object.GetIntList(member.name);
    } catch (const bw::nrbf::FormatError&) {
    }
    try {
      object.GetStringIntMap(member.name);
    } catch (const bw::nrbf::FormatError&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bw::nrbf::Document document;
  try {
    document = bw::nrbf::Reader::Read(std::span(data, size));
  } catch (const bw::nrbf::FormatError&) {
    return 0;
  }
  if (const bw::nrbf::ClassObject* root = document.RootObject()) TouchTypedAccess(*root);
  const std::vector<std::uint8_t> written = bw::nrbf::Writer::Write(document);
  const std::vector<std::uint8_t> again = bw::nrbf::Writer::Write(bw::nrbf::Reader::Read(written));
  if (again != written) std::abort();
  return 0;
}
