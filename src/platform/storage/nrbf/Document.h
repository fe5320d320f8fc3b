#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <span>
#include <string>

#include "platform/storage/nrbf/ArrayObject.h"
#include "platform/storage/nrbf/ClassObject.h"
#include "platform/storage/nrbf/Value.h"

namespace bw::nrbf {

/// The runtime library's qualification of its own types inside generic arguments.
inline constexpr const char* kRuntimeLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

/// A library's full name in the usual form: "Name, Version=0.0.0.0, Culture=neutral,
/// PublicKeyToken=null".
std::string LibraryFullName(std::string_view name);

/// Owns the strings, objects and arrays of one object graph and names its root. Values point into
/// the document, so it can be moved but not copied; what it hands out lives as long as it does.
class Document {
 public:
  Document() = default;
  Document(Document&&) = default;
  Document& operator=(Document&&) = default;
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  /// An empty `library` makes a class of the runtime's own library.
  ClassObject& NewObject(std::string className, std::string library = {});
  ArrayObject& NewArray(MemberType elementType);
  ArrayObject& NewArray(MemberType elementType, ArrayShape shape, std::vector<std::int32_t> lengths,
                        std::vector<std::int32_t> lowerBounds = {});
  Value NewString(std::string text);

  /// A `List<string>` laid out as the runtime lays it out: `_items` with spare capacity, `_size`,
  /// `_version`.
  Value NewStringList(std::span<const std::string> items);
  /// A `List<int>`, its `_items` an Int32 array with spare capacity.
  Value NewIntList(std::span<const std::int32_t> items);
  /// A `Dictionary<string, int>` with the default comparer; no pairs member when empty.
  Value NewStringIntMap(const std::map<std::string, std::int32_t>& entries);

  const Value& Root() const { return _root; }
  /// The root when it is an object, else null.
  const ClassObject* RootObject() const { return _root.Object(); }
  void SetRoot(Value root) { _root = std::move(root); }

  std::size_t ObjectCount() const { return _objects.size() + _arrays.size() + _strings.size(); }

 private:
  std::deque<ClassObject> _objects;
  std::deque<ArrayObject> _arrays;
  std::deque<std::string> _strings;
  Value _root;
};

}  // namespace bw::nrbf
