/*
 * Keeps a type's fields in registration order and finds them by a linear search on the name.
 */
#include "platform/scene/FieldInfo.h"

#include <stdexcept>

namespace bw {

void FieldList::Add(FieldInfo field) {
  if (Find(field.name)) throw std::logic_error("field '" + field.name + "' is registered twice");
  // Growth may move the fields, so a pointer from Find holds only until the next Add.
  _fields.push_back(std::move(field));
}

const FieldInfo* FieldList::Find(std::string_view name) const {
  for (const FieldInfo& field : _fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

std::string FieldList::Names() const {
  std::string names;
  for (const FieldInfo& field : _fields) {
    if (!names.empty()) names += ", ";
    names += field.name;
  }
  return names.empty() ? "none" : names;
}

}  // namespace bw
