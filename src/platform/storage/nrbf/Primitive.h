#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace bw::nrbf {

/// The primitive types a stream can carry, numbered as in the stream.
enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

/// One 16-bit character, kept as its code point (at most U+FFFF, never a surrogate).
struct Char {
  char32_t code = 0;
  bool operator==(const Char&) const = default;
};

/// A decimal number kept as the invariant text the stream carries ("-12.50"), so no digit is lost.
struct Decimal {
  std::string text;
  bool operator==(const Decimal&) const = default;
};

/// A duration in 100-nanosecond ticks.
struct TimeSpan {
  std::int64_t ticks = 0;
  bool operator==(const TimeSpan&) const = default;
};

/// Ticks since 0001-01-01 in the low 62 bits and the kind (unspecified, UTC, local) in the top two,
/// exactly as stored.
struct DateTime {
  std::uint64_t raw = 0;
  bool operator==(const DateTime&) const = default;
};

/// A primitive value; the alternative's index follows no numbering, use TypeOf for the stream's type.
using PrimitiveValue =
    std::variant<bool, std::uint8_t, Char, Decimal, double, std::int16_t, std::int32_t, std::int64_t,
                 std::int8_t, float, TimeSpan, DateTime, std::uint16_t, std::uint32_t, std::uint64_t>;

PrimitiveType TypeOf(const PrimitiveValue& value);

/// The type's name as the runtime spells it ("Int32"), for messages.
std::string_view Name(PrimitiveType type);

/// True for the types a value of which can stand in a member, an array or a typed primitive record;
/// Null and String are only type codes of remoting calls and are refused there.
bool IsValuePrimitive(std::uint8_t code);

/// The fewest bytes one value of the type takes in a stream; bounds array lengths by the bytes left.
std::size_t MinEncodedSize(PrimitiveType type);

}  // namespace bw::nrbf
