/*
 * Builds object graphs, including lists and dictionaries in the member layout that ClassObject's
 * typed getters read back. Each New call for a single item appends to one of three deques and
 * hands out a reference or a Value for the stored item. Appending to a deque leaves references to
 * earlier elements valid, so a builder can keep hold of one object while it creates others; a
 * container that moves its elements would break this.
 */
#include "platform/storage/nrbf/Document.h"

#include <bit>

namespace bw::nrbf {
namespace {

// Two arguments A and B give name[[A, library],[B, library]]. Each argument has its own brackets
// because its qualified name contains commas.
std::string Generic(std::string_view name, std::initializer_list<std::string_view> arguments) {
  std::string result(name);
  result += '[';
  bool first = true;
  for (std::string_view argument : arguments) {
    if (!first) result += ',';
    first = false;
    result += '[';
    result += argument;
    result += ", ";
    result += kRuntimeLibrary;
    result += ']';
  }
  result += ']';
  return result;
}

// A list grows to 4 and then doubles, so a list of n items was written with this capacity.
std::size_t ListCapacity(std::size_t count) {
  // For example, 3 items give 4 and 5 items give 8, while an empty list stays at 0.
  return count == 0 ? 0 : std::max<std::size_t>(4, std::bit_ceil(count));
}

// The bucket count a dictionary of n entries would have grown to.
std::int32_t HashSize(std::size_t count) {
  auto isPrime = [](std::int64_t n) {
    for (std::int64_t d = 2; d * d <= n; ++d) {
      if (n % d == 0) return false;
    }
    return n >= 2;
  };
  // Each step doubles the size, adds one and moves up to the next prime: for 10 entries, 3 goes to
  // 7, then to 15 and on to 17, which is enough.
  std::int64_t size = 3;
  while (size < static_cast<std::int64_t>(count)) {
    size = size * 2 + 1;
    while (!isPrime(size)) ++size;
  }
  return static_cast<std::int32_t>(size);
}

}  // namespace

std::string LibraryFullName(std::string_view name) {
  return std::string(name) + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}

ClassObject& Document::NewObject(std::string className, std::string library) {
  return _objects.emplace_back(std::move(className), std::move(library));
}

ArrayObject& Document::NewArray(MemberType elementType) {
  return _arrays.emplace_back(std::move(elementType));
}

// The lengths are stored as given and the elements start empty, so for a rectangular shape the
// caller must add their product, such as 6 elements for 2 by 3.
ArrayObject& Document::NewArray(MemberType elementType, ArrayShape shape, std::vector<std::int32_t> lengths,
                                std::vector<std::int32_t> lowerBounds) {
  return _arrays.emplace_back(std::move(elementType), shape, std::move(lengths), std::move(lowerBounds));
}

Value Document::NewString(std::string text) {
  return Value::OfString(_strings.emplace_back(std::move(text)));
}

Value Document::NewStringList(std::span<const std::string> items) {
  ArrayObject& array = NewArray(MemberType::String());
  for (const std::string& item : items) array.Add(NewString(item));
  // Pads the array with default Values up to the capacity; _size below marks where the real items
  // end, so 5 strings take 8 slots.
  array.Elements().resize(ListCapacity(items.size()));
  ClassObject& list = NewObject(Generic("System.Collections.Generic.List`1", {"System.String"}));
  list.Add("_items", MemberType::StringArray(), Value::Of(array));
  list.Add("_size", MemberType::Primitive(PrimitiveType::Int32), static_cast<std::int32_t>(items.size()));
  list.Add("_version", MemberType::Primitive(PrimitiveType::Int32), static_cast<std::int32_t>(items.size()));
  return Value::Of(list);
}

Value Document::NewIntList(std::span<const std::int32_t> items) {
  ArrayObject& array = NewArray(MemberType::Primitive(PrimitiveType::Int32));
  for (std::int32_t item : items) array.Add(item);
  // The spare slots are Int32 zeros, in keeping with the array's declared element type.
  array.Elements().resize(ListCapacity(items.size()), Value(std::int32_t{0}));
  ClassObject& list = NewObject(Generic("System.Collections.Generic.List`1", {"System.Int32"}));
  list.Add("_items", MemberType::PrimitiveArray(PrimitiveType::Int32), Value::Of(array));
  list.Add("_size", MemberType::Primitive(PrimitiveType::Int32), static_cast<std::int32_t>(items.size()));
  list.Add("_version", MemberType::Primitive(PrimitiveType::Int32), static_cast<std::int32_t>(items.size()));
  return Value::Of(list);
}

Value Document::NewStringIntMap(const std::map<std::string, std::int32_t>& entries) {
  const std::string pairType =
      Generic("System.Collections.Generic.KeyValuePair`2", {"System.String", "System.Int32"});
  const std::string comparerType =
      Generic("System.Collections.Generic.GenericEqualityComparer`1", {"System.String"});
  ClassObject& dictionary =
      NewObject(Generic("System.Collections.Generic.Dictionary`2", {"System.String", "System.Int32"}));
  dictionary.Add("Version", MemberType::Primitive(PrimitiveType::Int32),
                 static_cast<std::int32_t>(entries.size()));
  dictionary.Add("Comparer", MemberType::SystemClass(comparerType), Value::Of(NewObject(comparerType)));
  dictionary.Add("HashSize", MemberType::Primitive(PrimitiveType::Int32),
                 entries.empty() ? std::int32_t{0} : HashSize(entries.size()));
  // An empty map ends here with a HashSize of 0 and no KeyValuePairs, which GetStringIntMap reads
  // back as an empty map.
  if (entries.empty()) return Value::Of(dictionary);
  ArrayObject& pairs = NewArray(MemberType::SystemClass(pairType));
  // std::map iterates in key order, so equal maps give their pairs in the same order.
  for (const auto& [key, count] : entries) {
    ClassObject& pair = NewObject(pairType);
    // KeyValuePair is a struct in the runtime, so each pair must be marked as a value type.
    pair.SetValueType(true);
    pair.Add("key", MemberType::String(), NewString(key));
    pair.Add("value", MemberType::Primitive(PrimitiveType::Int32), count);
    pairs.Add(Value::Of(pair));
  }
  dictionary.Add("KeyValuePairs", MemberType::SystemClass(pairType + "[]"), Value::Of(pairs));
  return Value::Of(dictionary);
}

}  // namespace bw::nrbf
