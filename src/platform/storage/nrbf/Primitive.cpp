/*
 * Answers questions about primitive type codes: which code a held value has, how to spell it in a
 * message, whether a value may carry it, and how few bytes it takes.
 */
#include "platform/storage/nrbf/Primitive.h"

namespace bw::nrbf {

// Uses the variant's index as a position in kTypes, so the table has to list the types in the
// order of PrimitiveValue's alternatives. A Char is alternative 2, for example, and kTypes[2] is
// Char.
PrimitiveType TypeOf(const PrimitiveValue& value) {
  static constexpr PrimitiveType kTypes[] = {
      PrimitiveType::Boolean, PrimitiveType::Byte,   PrimitiveType::Char,     PrimitiveType::Decimal,
      PrimitiveType::Double,  PrimitiveType::Int16,  PrimitiveType::Int32,    PrimitiveType::Int64,
      PrimitiveType::SByte,   PrimitiveType::Single, PrimitiveType::TimeSpan, PrimitiveType::DateTime,
      PrimitiveType::UInt16,  PrimitiveType::UInt32, PrimitiveType::UInt64,
  };
  // Catches an alternative added or removed on one side, but not two entries swapped; the order
  // has to be kept by hand.
  static_assert(std::size(kTypes) == std::variant_size_v<PrimitiveValue>);
  return kTypes[value.index()];
}

std::string_view Name(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Byte:
      return "Byte";
    case PrimitiveType::Char:
      return "Char";
    case PrimitiveType::Decimal:
      return "Decimal";
    case PrimitiveType::Double:
      return "Double";
    case PrimitiveType::Int16:
      return "Int16";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::SByte:
      return "SByte";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::TimeSpan:
      return "TimeSpan";
    case PrimitiveType::DateTime:
      return "DateTime";
    case PrimitiveType::UInt16:
      return "UInt16";
    case PrimitiveType::UInt32:
      return "UInt32";
    case PrimitiveType::UInt64:
      return "UInt64";
    case PrimitiveType::Null:
      return "Null";
    case PrimitiveType::String:
      return "String";
  }
  // Reached when a number without an enumerator was cast to PrimitiveType.
  return "unknown primitive";
}

// Code 4 lies inside the range but has no enumerator, so it is refused along with 0, 17 and 18.
bool IsValuePrimitive(std::uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

std::size_t MinEncodedSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      // A lower bound for the types of varying length: Char takes one to three bytes, and Decimal
      // starts with at least one length byte.
      return 1;
  }
}

}  // namespace bw::nrbf
