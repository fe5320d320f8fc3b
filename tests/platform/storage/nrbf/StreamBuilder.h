/*
 * Collects bytes in a vector through small calls that each append and return the builder, so a
 * stream reads as one chain. The record helpers combine the primitive ones, and Build exposes the
 * result. Nothing is validated, which lets tests write broken streams too.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace bw::nrbf::test {

// Assembles streams byte by byte, so reader tests do not depend on the writer.
class StreamBuilder {
 public:
  StreamBuilder& U8(std::uint8_t value) {
    _bytes.push_back(value);
    return *this;
  }
  StreamBuilder& Bytes(std::initializer_list<std::uint8_t> values) {
    _bytes.insert(_bytes.end(), values);
    return *this;
  }
  // Lowest byte first. The unsigned cast makes the shifts well defined for negative values; -1
  // becomes four 0xFF bytes.
  StreamBuilder& I32(std::int32_t value) {
    for (int i = 0; i < 4; ++i)
      _bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
    return *this;
  }
  StreamBuilder& Str(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // Seven bits per byte, lowest first, with the top bit set while more follow: length 200
    // becomes 0xC8 0x01. The loop runs at least once, so empty text still writes a zero byte.
    do {
      std::uint8_t byte = length & 0x7F;
      length >>= 7;
      _bytes.push_back(length ? byte | 0x80 : byte);
    } while (length);
    _bytes.insert(_bytes.end(), text.begin(), text.end());
    return *this;
  }

  StreamBuilder& Header(std::int32_t rootId) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
  StreamBuilder& Library(std::int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
  StreamBuilder& String(std::int32_t id, std::string_view text) { return U8(6).I32(id).Str(text); }
  StreamBuilder& Reference(std::int32_t id) { return U8(9).I32(id); }
  StreamBuilder& Null() { return U8(10); }
  StreamBuilder& End() { return U8(11); }
  // ClassInfo: id, name, member names; the caller adds the member types and values.
  StreamBuilder& ClassInfo(std::int32_t id, std::string_view name,
                           std::initializer_list<std::string_view> members) {
    I32(id).Str(name).I32(static_cast<std::int32_t>(members.size()));
    for (std::string_view member : members) Str(member);
    return *this;
  }

  const std::vector<std::uint8_t>& Build() const { return _bytes; }

 private:
  std::vector<std::uint8_t> _bytes;
};

}  // namespace bw::nrbf::test
