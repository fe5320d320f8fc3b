#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/FieldTraits.h"

namespace bw {

/// One field of a component or record type, reachable by its file name. `owner` is the object
/// of the owning type (the component cast to its own class, or the record).
struct FieldInfo {
  std::string name;
  std::function<void(void* owner, const Json& value, const FieldReader& at)> read;
  std::function<void(const void* from, void* to, const CopyRemap& remap)> copy;
  /// Set for a reference the component cannot work without: whether `owner` has it. A file
  /// that leaves it unset does not load.
  std::function<bool(const void* owner)> isSet;
};

/// The fields of one type, in registration order.
class FieldList {
 public:
  /// Adds a field; a second field of the same name is a programming error (std::logic_error).
  void Add(FieldInfo field);
  const FieldInfo* Find(std::string_view name) const;
  const std::vector<FieldInfo>& All() const { return _fields; }
  bool Empty() const { return _fields.empty(); }
  std::size_t IndexOf(const FieldInfo& field) const {
    return static_cast<std::size_t>(&field - _fields.data());
  }
  /// "body, rotationAngle, launchForce", for messages.
  std::string Names() const;

 private:
  std::vector<FieldInfo> _fields;
};

/// A field over a data member of `Owner` (or of one of its bases).
template <typename Owner, typename V, typename C>
FieldInfo MakeField(std::string name, V C::*member) {
  static_assert(std::is_base_of_v<C, Owner>, "the member belongs to another class");
  static_assert(!std::is_const_v<V>, "a const member cannot be set from files");
  FieldInfo field;
  field.name = std::move(name);
  field.read = [member](void* owner, const Json& value, const FieldReader& at) {
    FieldTraits<V>::Read(value, static_cast<Owner*>(owner)->*member, at);
  };
  field.copy = [member](const void* from, void* to, const CopyRemap& remap) {
    CopyFieldValue<V>(static_cast<const Owner*>(from)->*member, static_cast<Owner*>(to)->*member, remap);
  };
  return field;
}

}  // namespace bw
