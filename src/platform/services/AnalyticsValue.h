#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace bw {

/// One boxed event parameter: a string, a 32-bit signed integer or a boolean, nothing else.
/// Other types do not convert silently (a string literal does not become a bool, a double or
/// a 64-bit count does not get cut), they fail to compile.
class AnalyticsValue {
 public:
  AnalyticsValue(std::string value) : _value(std::move(value)) {}
  AnalyticsValue(std::string_view value) : _value(std::string(value)) {}
  AnalyticsValue(const char* value) : _value(std::string(value)) {}
  AnalyticsValue(std::int32_t value) : _value(value) {}
  AnalyticsValue(bool value) : _value(value) {}
  template <typename T>
  requires(!std::is_same_v<std::decay_t<T>, std::int32_t> && !std::is_same_v<std::decay_t<T>, bool> &&
           !std::is_convertible_v<T, std::string_view>) AnalyticsValue(T)
  = delete;

  bool IsString() const { return std::holds_alternative<std::string>(_value); }
  bool IsInt() const { return std::holds_alternative<std::int32_t>(_value); }
  bool IsBool() const { return std::holds_alternative<bool>(_value); }
  /// Reading the wrong kind throws std::bad_variant_access.
  const std::string& String() const { return std::get<std::string>(_value); }
  std::int32_t Int() const { return std::get<std::int32_t>(_value); }
  bool Bool() const { return std::get<bool>(_value); }

  bool operator==(const AnalyticsValue&) const = default;

 private:
  std::variant<std::string, std::int32_t, bool> _value;
};

/// Parameters in the order the sender added them.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
  std::string name;
  AnalyticsParams params;
  /// The parameter of that name, or none.
  const AnalyticsValue* Find(std::string_view key) const {
    for (const auto& [k, v] : params)
      if (k == key) return &v;
    return nullptr;
  }
};

}  // namespace bw
