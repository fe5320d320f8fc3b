/*
 * Stores and hands back the pointer alternatives of Value's variant. The factories keep the
 * address of their argument and copy nothing, and each accessor returns null when the value holds
 * another alternative, so callers can probe one after the other.
 */
#include "platform/storage/nrbf/Value.h"

#include "platform/storage/nrbf/ArrayObject.h"
#include "platform/storage/nrbf/ClassObject.h"

namespace bw::nrbf {

Value Value::OfString(const std::string& text) {
  Value value;
  value._content = &text;
  return value;
}

Value Value::Of(const ClassObject& object) {
  Value value;
  value._content = &object;
  return value;
}

Value Value::Of(const ArrayObject& array) {
  Value value;
  value._content = &array;
  return value;
}

const std::string* Value::String() const {
  // get_if gives a pointer to the stored pointer, hence the second dereference.
  auto* text = std::get_if<const std::string*>(&_content);
  return text ? *text : nullptr;
}

const ClassObject* Value::Object() const {
  auto* object = std::get_if<const ClassObject*>(&_content);
  return object ? *object : nullptr;
}

const ArrayObject* Value::Array() const {
  auto* array = std::get_if<const ArrayObject*>(&_content);
  return array ? *array : nullptr;
}

std::string Value::Describe() const {
  if (IsNull()) return "null";
  if (const PrimitiveValue* primitive = Primitive()) return std::string(Name(TypeOf(*primitive)));
  if (String()) return "string";
  if (const ClassObject* object = Object()) return "object " + object->ClassName();
  // Each other alternative has returned by now, so Array() cannot be null here.
  return "array of " + std::to_string(Array()->Size());
}

}  // namespace bw::nrbf
