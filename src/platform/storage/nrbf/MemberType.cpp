/*
 * Turns a member type into readable text; the kind decides which of the primitive, class name and
 * library fields are read.
 */
#include "platform/storage/nrbf/MemberType.h"

namespace bw::nrbf {

std::string MemberType::Describe() const {
  switch (kind) {
    case BinaryType::Primitive:
      return std::string(Name(primitive));
    case BinaryType::String:
      return "string";
    case BinaryType::Object:
      return "object";
    case BinaryType::SystemClass:
      return "system class " + className;
    case BinaryType::Class:
      return "class " + className + " in " + library;
    case BinaryType::ObjectArray:
      return "object[]";
    case BinaryType::StringArray:
      return "string[]";
    case BinaryType::PrimitiveArray:
      return std::string(Name(primitive)) + "[]";
  }
  // Reached when kind holds a number outside the cases above, which an enum cast from an integer
  // can.
  return "unknown type";
}

}  // namespace bw::nrbf
