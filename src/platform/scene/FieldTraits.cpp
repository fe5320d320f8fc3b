/*
 * Converts JSON values to the basic field types, refusing a wrong type or range through the
 * reader, which throws. Each Read assigns its output only after the checks have passed, so a
 * failed read leaves the old value in place. Floats, vectors and colours are read as doubles
 * first, so that range checks see the number before it is narrowed.
 */
#include "platform/scene/FieldTraits.h"

#include <cmath>
#include <limits>

namespace bw {

namespace {
double ReadNumber(const Json& value, const FieldReader& at) {
  if (!value.is_number()) at.Expected("a number", value);
  return value.get<double>();
}

float ToFloat(double number, const FieldReader& at) {
  // Checked while still a double, since converting a value outside float's range is undefined.
  if (std::abs(number) > std::numeric_limits<float>::max()) {
    at.Fail("number " + FieldReader::Shown(number) + " is too large");
  }
  return static_cast<float>(number);
}

// Returns the value of one hex digit in either case, or -1 for any other character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void FieldTraits<bool>::Read(const Json& value, bool& out, const FieldReader& at) {
  if (!value.is_boolean()) at.Expected("true or false", value);
  out = value.get<bool>();
}

void FieldTraits<int>::Read(const Json& value, int& out, const FieldReader& at) {
  if (value.is_number_integer()) {
    // Unsigned values above the signed range arrive as unsigned; both ends are checked.
    if (value.is_number_unsigned()
            ? value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
            : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                  value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
      // The range check has passed, so reading an unsigned value as signed loses nothing here.
      out = static_cast<int>(value.get<std::int64_t>());
      return;
    }
    at.Fail("number " + FieldReader::Shown(value) + " does not fit an integer");
  }
  // "2.0" is an integer too; "2.5" is not.
  if (value.is_number_float()) {
    double number = value.get<double>();
    // The range is tested before the cast, which would be undefined for a value that does not fit.
    if (number == std::floor(number) && std::abs(number) <= std::numeric_limits<int>::max()) {
      out = static_cast<int>(number);
      return;
    }
  }
  at.Expected("an integer", value);
}

void FieldTraits<float>::Read(const Json& value, float& out, const FieldReader& at) {
  out = ToFloat(ReadNumber(value, at), at);
}

void FieldTraits<double>::Read(const Json& value, double& out, const FieldReader& at) {
  out = ReadNumber(value, at);
}

void FieldTraits<std::string>::Read(const Json& value, std::string& out, const FieldReader& at) {
  if (!value.is_string()) at.Expected("a string", value);
  out = value.get<std::string>();
}

void FieldTraits<Vec2>::Read(const Json& value, Vec2& out, const FieldReader& at) {
  // The array and size tests come first, so the elements are indexed only when they exist.
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    at.Expected("[x, y]", value);
  }
  out = {ToFloat(value[0].get<double>(), at), ToFloat(value[1].get<double>(), at)};
}

void FieldTraits<Vec3>::Read(const Json& value, Vec3& out, const FieldReader& at) {
  if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
      !value[2].is_number()) {
    at.Expected("[x, y, z]", value);
  }
  out = {ToFloat(value[0].get<double>(), at), ToFloat(value[1].get<double>(), at),
         ToFloat(value[2].get<double>(), at)};
}

void FieldTraits<Color>::Read(const Json& value, Color& out, const FieldReader& at) {
  constexpr std::string_view kForms = "a colour [r, g, b, a] (0 to 1) or \"#RRGGBB\" / \"#RRGGBBAA\"";
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
      // Alpha starts at 255, so "#RRGGBB" is opaque.
      std::uint8_t bytes[4] = {0, 0, 0, 255};
      bool ok = true;
      // Both allowed lengths leave whole digit pairs after the '#', so i + 1 stays inside the
      // text. For "#FF8000", i = 1, 3, 5 fill bytes 0, 1, 2 with 15*16+15 = 255, 8*16+0 = 128 and
      // 0.
      for (std::size_t i = 1; i < text.size(); i += 2) {
        int hi = HexDigit(text[i]);
        int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) ok = false;
        // A bad digit makes this byte meaningless, but ok is then false and the bytes are not
        // used.
        bytes[(i - 1) / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
      }
      if (ok) {
        out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
        return;
      }
    }
    // Expected throws, so no string reaches the array code below.
    at.Expected(kForms, value);
  }
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) at.Expected(kForms, value);
  // With three channels the loop leaves alpha at 1, fully opaque.
  float channels[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) at.Expected(kForms, value);
    double channel = value[i].get<double>();
    // A channel of 255 is a byte colour written in the wrong form; say so instead of clamping.
    if (channel < 0.0 || channel > 1.0) {
      at.Fail("colour channels go from 0 to 1, got " + FieldReader::Shown(value) +
              " (use \"#RRGGBB\" for bytes)");
    }
    channels[i] = static_cast<float>(channel);
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace bw
