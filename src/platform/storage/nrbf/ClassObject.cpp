/*
 * Holds an object's members and reads them back as plain C++ values. Each typed getter goes
 * through Present, which makes an absent member and a null one look alike and so yields the
 * fallback; a value of the wrong shape ends in Mismatch, which throws. ToInt32 and ListItems do
 * the shared conversion and report failure by an empty optional, so that the getter can put the
 * member's name in the error. Lookup is a linear search over the members in stream order.
 */
#include "platform/storage/nrbf/ClassObject.h"

#include <limits>
#include <optional>

#include "platform/storage/nrbf/ArrayObject.h"
#include "platform/storage/nrbf/FormatError.h"

namespace bw::nrbf {
namespace {

// Compared with starts_with, since a generic's full name goes on with its type arguments in
// brackets. A list of any element type passes that test, so the callers still check the items.
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1";
constexpr std::string_view kDictionaryPrefix = "System.Collections.Generic.Dictionary`2";

template <typename T>
std::optional<std::int64_t> Widen(const PrimitiveValue& primitive) {
  if (const T* value = std::get_if<T>(&primitive)) return static_cast<std::int64_t>(*value);
  return std::nullopt;
}

// Takes an integer of any width listed here as long as the number fits 32 bits: 7 held as
// std::int64_t gives 7, while 3000000000 held as std::uint32_t is refused. Other primitives, such
// as a Boolean, give an empty optional.
std::optional<std::int32_t> ToInt32(const Value& value) {
  const PrimitiveValue* primitive = value.Primitive();
  if (!primitive) return std::nullopt;
  std::optional<std::int64_t> wide;
  // A primitive holds one type at a time, so at most one candidate is set.
  for (auto candidate :
       {Widen<std::int32_t>(*primitive), Widen<std::int16_t>(*primitive), Widen<std::int8_t>(*primitive),
        Widen<std::uint8_t>(*primitive), Widen<std::uint16_t>(*primitive), Widen<std::uint32_t>(*primitive),
        Widen<std::int64_t>(*primitive)}) {
    if (candidate) wide = candidate;
  }
  // Unsigned 64-bit values are checked before the cast: the largest one would become -1 as
  // std::int64_t and pass the range check below.
  if (const auto* big = std::get_if<std::uint64_t>(primitive)) {
    if (*big <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      wide = std::int64_t(*big);
  }
  if (!wide || *wide < std::numeric_limits<std::int32_t>::min() ||
      *wide > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*wide);
}

// The elements a list or array value holds: a List`1's first _size items, or all of an array's.
// Empty optional when the value is neither.
std::optional<std::vector<Value>> ListItems(const Value& value, std::string& problem) {
  if (const ArrayObject* array = value.Array()) return array->Elements();
  const ClassObject* list = value.Object();
  // The problem text stays empty here, which tells the caller that the value is no list at all, as
  // opposed to a malformed one.
  if (!list || !std::string_view(list->ClassName()).starts_with(kListPrefix)) return std::nullopt;
  const Member* items = list->Find("_items");
  const Member* size = list->Find("_size");
  std::optional<std::int32_t> count = size ? ToInt32(size->value) : std::nullopt;
  if (!items || !count) {
    problem = "a list without _items or _size";
    return std::nullopt;
  }
  // An empty list may have a null _items instead of an empty array; it is still a list, so the
  // caller gets no items and not its fallback.
  if (*count == 0 && items->value.IsNull()) return std::vector<Value>{};
  const ArrayObject* array = items->value.Array();
  // Slots past _size are spare capacity and are left out of the copy: with _size 3 and 4 slots,
  // the first 3 are returned. This check keeps the end iterator inside the array.
  if (!array || *count < 0 || static_cast<std::size_t>(*count) > array->Size()) {
    problem = "a list whose _size " + std::to_string(*count) + " does not fit its _items";
    return std::nullopt;
  }
  return std::vector<Value>(array->Elements().begin(), array->Elements().begin() + *count);
}

}  // namespace

ClassObject::ClassObject(std::string className, std::string library)
    : _className(std::move(className)), _library(std::move(library)) {}

// The returned reference points into a vector, so a later Add may invalidate it.
Member& ClassObject::Add(std::string name, MemberType type, Value value) {
  return _members.emplace_back(Member{std::move(name), std::move(type), std::move(value)});
}

Member& ClassObject::Add(std::string name, Value value) {
  // Object is the starting type and stays for null and for element kinds the switch does not list.
  MemberType type = MemberType::Object();
  if (const PrimitiveValue* primitive = value.Primitive()) {
    type = MemberType::Primitive(TypeOf(*primitive));
  } else if (value.String()) {
    type = MemberType::String();
  } else if (const ClassObject* object = value.Object()) {
    type = object->IsSystemClass() ? MemberType::SystemClass(object->ClassName())
                                   : MemberType::Class(object->ClassName(), object->Library());
  } else if (const ArrayObject* array = value.Array()) {
    // Arrays of primitives, strings and objects have kinds of their own; an array of a class is
    // named after its element class, so elements of class Foo give "Foo[]".
    const MemberType& element = array->ElementType();
    switch (element.kind) {
      case BinaryType::Primitive:
        type = MemberType::PrimitiveArray(element.primitive);
        break;
      case BinaryType::String:
        type = MemberType::StringArray();
        break;
      case BinaryType::Object:
        type = MemberType::ObjectArray();
        break;
      case BinaryType::SystemClass:
        type = MemberType::SystemClass(element.className + "[]");
        break;
      case BinaryType::Class:
        type = MemberType::Class(element.className + "[]", element.library);
        break;
      default:
        break;  // arrays of arrays are typed as objects
    }
  }
  // The type has to be settled before this call, because value is moved away here.
  return Add(std::move(name), std::move(type), std::move(value));
}

const Member* ClassObject::Find(std::string_view name) const {
  for (const Member& member : _members) {
    if (member.name == name) return &member;
  }
  return nullptr;
}

const Value* ClassObject::Present(std::string_view name) const {
  const Member* member = Find(name);
  return member && !member->value.IsNull() ? &member->value : nullptr;
}

// Never returns, which lets the getters dereference their result right after the check and lets
// GetFloat end without a return.
void ClassObject::Mismatch(std::string_view name, std::string_view expected, const Value& got) const {
  throw FormatError("member '" + std::string(name) + "' of " + _className + ": expected " +
                    std::string(expected) + ", got " + got.Describe());
}

std::int32_t ClassObject::GetInt(std::string_view name, std::int32_t fallback) const {
  const Value* value = Present(name);
  if (!value) return fallback;
  std::optional<std::int32_t> result = ToInt32(*value);
  if (!result) Mismatch(name, "a 32-bit integer", *value);
  return *result;
}

bool ClassObject::GetBool(std::string_view name, bool fallback) const {
  const Value* value = Present(name);
  if (!value) return fallback;
  const bool* result = value->As<bool>();
  if (!result) Mismatch(name, "a Boolean", *value);
  return *result;
}

float ClassObject::GetFloat(std::string_view name, float fallback) const {
  const Value* value = Present(name);
  if (!value) return fallback;
  if (const float* single = value->As<float>()) return *single;
  if (const double* wide = value->As<double>()) return static_cast<float>(*wide);
  Mismatch(name, "a Single", *value);
}

std::string ClassObject::GetString(std::string_view name, std::string_view fallback) const {
  const Value* value = Present(name);
  if (!value) return std::string(fallback);
  const std::string* text = value->String();
  if (!text) Mismatch(name, "a string", *value);
  return *text;
}

std::vector<std::string> ClassObject::GetStringList(std::string_view name,
                                                    std::vector<std::string> fallback) const {
  const Value* value = Present(name);
  if (!value) return fallback;
  std::string problem;
  std::optional<std::vector<Value>> items = ListItems(*value, problem);
  if (!items) Mismatch(name, problem.empty() ? "a list of strings" : problem, *value);
  std::vector<std::string> result;
  result.reserve(items->size());
  for (const Value& item : *items) {
    const std::string* text = item.String();
    // The result's size is the zero-based index of the item at fault, as each earlier item has
    // been added: a bad third item is reported as item 2.
    if (!text) Mismatch(name, "a list of strings, item " + std::to_string(result.size()), item);
    result.push_back(*text);
  }
  return result;
}

std::vector<std::int32_t> ClassObject::GetIntList(std::string_view name,
                                                  std::vector<std::int32_t> fallback) const {
  const Value* value = Present(name);
  if (!value) return fallback;
  std::string problem;
  std::optional<std::vector<Value>> items = ListItems(*value, problem);
  if (!items) Mismatch(name, problem.empty() ? "a list of integers" : problem, *value);
  std::vector<std::int32_t> result;
  result.reserve(items->size());
  for (const Value& item : *items) {
    // Stricter than GetInt: items must be stored as Int32, so a list of Int16 is refused even
    // though its numbers would fit.
    const std::int32_t* number = item.As<std::int32_t>();
    if (!number) Mismatch(name, "a list of Int32, item " + std::to_string(result.size()), item);
    result.push_back(*number);
  }
  return result;
}

std::map<std::string, std::int32_t> ClassObject::GetStringIntMap(
    std::string_view name, std::map<std::string, std::int32_t> fallback) const {
  const Value* value = Present(name);
  if (!value) return fallback;
  const ClassObject* dictionary = value->Object();
  if (!dictionary || !std::string_view(dictionary->ClassName()).starts_with(kDictionaryPrefix))
    Mismatch(name, "a dictionary", *value);
  std::map<std::string, std::int32_t> result;
  // A dictionary that never had storage is written without its pairs.
  const Value* pairs = dictionary->Present("KeyValuePairs");
  // The dictionary is present but empty, so the caller gets an empty map and not its fallback.
  if (!pairs) return result;
  const ArrayObject* array = pairs->Array();
  if (!array) Mismatch(name, "a dictionary whose KeyValuePairs is an array", *pairs);
  for (const Value& element : array->Elements()) {
    const ClassObject* pair = element.Object();
    const Member* key = pair ? pair->Find("key") : nullptr;
    const Member* number = pair ? pair->Find("value") : nullptr;
    // Pair values go through ToInt32, so other integer widths are accepted here, unlike in
    // GetIntList.
    std::optional<std::int32_t> count = number ? ToInt32(number->value) : std::nullopt;
    if (!key || !key->value.String() || !count) Mismatch(name, "string to Int32 pairs", element);
    // emplace leaves an existing entry alone and returns false, so a repeated key raises an error
    // instead of being dropped unnoticed.
    if (!result.emplace(*key->value.String(), *count).second)
      Mismatch(name, "distinct keys, but \"" + *key->value.String() + "\" repeats", element);
  }
  return result;
}

}  // namespace bw::nrbf
