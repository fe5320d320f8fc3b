#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/nrbf/MemberType.h"
#include "platform/storage/nrbf/Value.h"

namespace bw::nrbf {

struct Member {
  std::string name;
  MemberType type;
  Value value;
};

/// An instance of a class: its full class name, the full name of the library that defines it (empty
/// for the runtime's own library), and its members in stream order.
///
/// The typed getters return the fallback when the member is absent or null, and throw FormatError
/// naming the member when it holds something of another shape: a save whose member changed type is
/// corrupt, and quietly reading a default would lose the player's data on the next save.
class ClassObject {
 public:
  ClassObject(std::string className, std::string library);

  const std::string& ClassName() const { return _className; }
  const std::string& Library() const { return _library; }
  bool IsSystemClass() const { return _library.empty(); }

  /// A value-type object (a struct) is written inline wherever it is used instead of by reference.
  bool IsValueType() const { return _valueType; }
  void SetValueType(bool valueType) { _valueType = valueType; }

  const std::vector<Member>& Members() const { return _members; }
  std::vector<Member>& Members() { return _members; }
  Member& Add(std::string name, MemberType type, Value value);
  /// Declares the member with the type the runtime would give a field holding this value: a
  /// primitive's own type, string, the object's class, the array's kind; object for null.
  Member& Add(std::string name, Value value);

  /// The first member of that name, or null.
  const Member* Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }

  /// Any integer primitive whose value fits.
  std::int32_t GetInt(std::string_view name, std::int32_t fallback = 0) const;
  bool GetBool(std::string_view name, bool fallback = false) const;
  /// A Single, or a Double narrowed to float.
  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  std::string GetString(std::string_view name, std::string_view fallback = {}) const;
  /// A `List<string>` (its first `_size` items) or a string array; null items are refused.
  std::vector<std::string> GetStringList(std::string_view name, std::vector<std::string> fallback = {}) const;
  /// A `List<int>` (its first `_size` items) or an Int32 array.
  std::vector<std::int32_t> GetIntList(std::string_view name, std::vector<std::int32_t> fallback = {}) const;
  /// A `Dictionary<string, int>`; a repeated key is refused, as the runtime refuses it.
  std::map<std::string, std::int32_t> GetStringIntMap(
      std::string_view name, std::map<std::string, std::int32_t> fallback = {}) const;

 private:
  // The member's value, or null when it is absent or null.
  const Value* Present(std::string_view name) const;
  [[noreturn]] void Mismatch(std::string_view name, std::string_view expected, const Value& got) const;

  std::string _className;
  std::string _library;
  bool _valueType = false;
  std::vector<Member> _members;
};

}  // namespace bw::nrbf
