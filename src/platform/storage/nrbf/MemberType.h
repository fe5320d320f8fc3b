#pragma once

#include <cstdint>
#include <string>

#include "platform/storage/nrbf/Primitive.h"

namespace bw::nrbf {

/// How a member or an array element is typed in a class record, numbered as in the stream.
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

/// The declared type of a member or of an array's elements. `primitive` matters for Primitive and
/// PrimitiveArray, `className` for SystemClass and Class, `library` (its full name) for Class only.
struct MemberType {
  BinaryType kind = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;
  std::string className;
  std::string library;

  static MemberType Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
  static MemberType String() { return {BinaryType::String, PrimitiveType::Null, {}, {}}; }
  static MemberType Object() { return {BinaryType::Object, PrimitiveType::Null, {}, {}}; }
  static MemberType SystemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), {}};
  }
  static MemberType Class(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(library)};
  }
  static MemberType ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::Null, {}, {}}; }
  static MemberType StringArray() { return {BinaryType::StringArray, PrimitiveType::Null, {}, {}}; }
  static MemberType PrimitiveArray(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, {}}; }

  /// "Int32", "string", "class Foo", "Int32[]" …, for messages.
  std::string Describe() const;

  bool operator==(const MemberType&) const = default;
};

}  // namespace bw::nrbf
