#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace bw {

/// The names of an enumeration's values as scene files write them. A component header that
/// uses an enumeration in a field declares its table beside it:
///
///     template <>
///     struct EnumNames<EDraggableType> {
///       static constexpr std::pair<EDraggableType, std::string_view> kEntries[] = {
///           {EDraggableType::Rect, "Rect"}, {EDraggableType::Spring, "Spring"}};
///     };
template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::kEntries;
};

/// The file name of a value, or empty when the table lacks it.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
  for (const auto& [entry, name] : EnumNames<E>::kEntries) {
    if (entry == value) return name;
  }
  return {};
}

/// "Rect, Spring, Breakable", for messages.
template <NamedEnum E>
std::string EnumChoices() {
  std::string choices;
  for (const auto& entry : EnumNames<E>::kEntries) {
    if (!choices.empty()) choices += ", ";
    choices += entry.second;
  }
  return choices;
}

}  // namespace bw
