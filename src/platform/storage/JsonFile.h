#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Quoted.h"
#include "platform/core/Vec2.h"
#include "platform/storage/DataFile.h"

namespace bw {

/// Nesting deeper than this is no data file the game writes or ships; it stops the parse before
/// anything recursive (printing a value, say) can run out of stack.
constexpr int kDeepestJson = 128;

namespace detail {
/// nlohmann's messages start with "[json.exception.parse_error.101] "; a reader of ours has no
/// use for that part.
std::string JsonLibraryMessage(const std::exception& error);
constexpr std::size_t kLongestShown = 60;

template <typename J>
void RenderShort(const J& value, std::string& out, int depth) {
  if (out.size() > kLongestShown) return;
  if (value.is_array() || value.is_object()) {
    out += value.is_array() ? '[' : '{';
    if (depth >= 3 && !value.empty()) {
      out += "...";
    } else {
      bool first = true;
      for (auto it = value.begin(); it != value.end() && out.size() <= kLongestShown; ++it) {
        if (!first) out += ',';
        first = false;
        if (value.is_object()) out += J(it.key()).dump() + ":";
        RenderShort(it.value(), out, depth + 1);
      }
    }
    out += value.is_array() ? ']' : '}';
    return;
  }
  out += value.dump(-1, ' ', false, J::error_handler_t::replace);
}
}  // namespace detail

/// A value as a message shows it: short, strings in quotes; only as much of a large or deeply
/// nested value is rendered as is shown.
template <typename J>
std::string ShownJson(const J& value) {
  std::string text;
  detail::RenderShort(value, text, 0);
  if (text.size() > detail::kLongestShown) text = text.substr(0, detail::kLongestShown) + "...";
  return text;
}

/// Parses the text of a data file. Anything wrong, a syntax error, a number too large for a
/// double (`1e999`), nesting past kDeepestJson, is a `DataFileError` naming `file`; nothing
/// else is thrown. `J` is the document type the reader wants (ordered keys, single-precision
/// numbers…).
template <typename J>
J ParseJsonText(std::string_view text, const std::string& file) {
  typename J::parser_callback_t depthGuard = [&file](int depth, typename J::parse_event_t, J&) {
    if (depth > kDeepestJson)
      throw DataFileError(file, "", "nested deeper than " + std::to_string(kDeepestJson) + " levels");
    return true;
  };
  try {
    return J::parse(text.begin(), text.end(), depthGuard);
  } catch (const typename J::parse_error& e) {
    throw DataFileError(file, "", "not valid JSON: " + detail::JsonLibraryMessage(e));
  } catch (const typename J::out_of_range& e) {
    throw DataFileError(file, "", "a number is too large: " + detail::JsonLibraryMessage(e));
  } catch (const typename J::exception& e) {
    throw DataFileError(file, "", "not valid JSON: " + detail::JsonLibraryMessage(e));
  }
}

/// One value of a parsed data file and where it stands, for readers that check every field:
///
///     JsonField root(doc, "replays/7.json");
///     root.Keys({"version", "level", "actions"});
///     int version = root["version"].Int(1, 1);
///     for (std::size_t i = 0; i < root["actions"].Size(); ++i) ReadAction(root["actions"][i]);
///
/// Each check throws a `DataFileError` with the file, the field's path and what was expected;
/// `operator[]` of a missing field fails with "missing". The field refers into the document,
/// which must outlive it.
template <typename J>
class BasicJsonField {
 public:
  BasicJsonField(const J& value, std::string file, std::string path = {})
      : _value(&value), _file(std::move(file)), _path(std::move(path)) {}

  const J& Value() const { return *_value; }
  const std::string& File() const { return _file; }
  const std::string& Path() const { return _path; }

  [[noreturn]] void Fail(std::string_view detail) const {
    throw DataFileError(_file, _path, std::string(detail));
  }
  [[noreturn]] void Expected(std::string_view what) const {
    Fail("expected " + std::string(what) + ", got " + Shown(*_value));
  }

  bool Has(std::string_view key) const { return _value->is_object() && _value->contains(key); }
  /// The member `key` of an object; fails when this is no object or the member is missing.
  BasicJsonField operator[](std::string_view key) const {
    if (!_value->is_object()) Expected("an object {...}");
    auto it = _value->find(key);
    if (it == _value->end()) Child(key, *_value).Fail("missing");
    return Child(key, *it);
  }
  /// The member `key`, or nothing when the object has none.
  std::optional<BasicJsonField> Find(std::string_view key) const {
    if (!Has(key)) return std::nullopt;
    return (*this)[key];
  }
  /// The `index`-th item of a list (see Size()).
  BasicJsonField operator[](std::size_t index) const {
    return Child(std::to_string(index), List().at(index));
  }
  /// The items of a list; fails when this is no list.
  std::size_t Size() const { return List().size(); }
  const J& List() const {
    if (!_value->is_array()) Expected("a list [...]");
    return *_value;
  }

  /// Checks that this is an object whose members are all among `allowed`.
  void Keys(std::initializer_list<std::string_view> allowed) const {
    if (!_value->is_object()) Expected("an object {...}");
    for (auto it = _value->begin(); it != _value->end(); ++it) {
      bool known = false;
      for (std::string_view name : allowed) known = known || it.key() == name;
      if (known) continue;
      std::string list;
      for (std::string_view name : allowed) list += (list.empty() ? "" : ", ") + std::string(name);
      Child(it.key(), it.value()).Fail("unknown field; expected one of " + list);
    }
  }

  bool Bool() const {
    if (!_value->is_boolean()) Expected("true or false");
    return _value->template get<bool>();
  }
  /// Any finite number.
  double Number() const {
    if (!_value->is_number()) Expected("a number");
    double number = _value->template get<double>();
    if (!std::isfinite(number)) Expected("a finite number");
    return number;
  }
  /// A finite number that a float holds.
  float Float() const {
    double number = Number();
    if (std::abs(number) > std::numeric_limits<float>::max())
      Fail("number " + Shown(*_value) + " is too large");
    return static_cast<float>(number);
  }
  /// A whole number from `least` to `most`.
  long long Whole(long long least, long long most) const {
    bool ok = _value->is_number_integer();
    if (ok && _value->is_number_unsigned())
      ok = most >= 0 && _value->template get<std::uint64_t>() <= static_cast<std::uint64_t>(most) &&
           (least <= 0 || _value->template get<std::uint64_t>() >= static_cast<std::uint64_t>(least));
    if (ok && !_value->is_number_unsigned()) {
      long long v = _value->template get<std::int64_t>();
      ok = v >= least && v <= most;
    }
    if (!ok) Expected("a whole number from " + std::to_string(least) + " to " + std::to_string(most));
    return _value->template get<std::int64_t>();
  }
  int Int(int least, int most) const { return static_cast<int>(Whole(least, most)); }
  /// A whole number from `least` where the upper end is only a guard against nonsense: the
  /// message names the lower end, and a number past `most` is "too large".
  long long WholeFrom(long long least, long long most) const {
    if (!_value->is_number_integer() ||
        (!_value->is_number_unsigned() && _value->template get<std::int64_t>() < least))
      Expected("a whole number from " + std::to_string(least));
    if (_value->is_number_unsigned()
            ? _value->template get<std::uint64_t>() > static_cast<std::uint64_t>(most)
            : _value->template get<std::int64_t>() > most)
      Fail("number " + Shown(*_value) + " is too large");
    if (_value->is_number_unsigned() && least > 0 &&
        _value->template get<std::uint64_t>() < static_cast<std::uint64_t>(least))
      Expected("a whole number from " + std::to_string(least));
    return _value->template get<std::int64_t>();
  }
  const std::string& String() const {
    if (!_value->is_string()) Expected("a string");
    return _value->template get_ref<const std::string&>();
  }
  /// A string that is not empty.
  const std::string& Name() const {
    if (!_value->is_string() || _value->template get_ref<const std::string&>().empty()) Expected("a name");
    return _value->template get_ref<const std::string&>();
  }
  /// The index of the string among `choices`: `Choice({"tap", "drag", "turn"})`.
  std::size_t Choice(std::initializer_list<std::string_view> choices) const {
    if (_value->is_string()) {
      std::size_t i = 0;
      for (std::string_view choice : choices) {
        if (_value->template get_ref<const std::string&>() == choice) return i;
        ++i;
      }
    }
    std::string list;
    std::size_t i = 0;
    for (std::string_view choice : choices) {
      list += i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ";
      list += Quoted(choice);
      ++i;
    }
    Expected(list);
  }
  /// `[x, y]` of finite floats.
  Vec2 Point() const {
    if (!_value->is_array() || _value->size() != 2) Expected("a point [x, y]");
    return {(*this)[std::size_t{0}].Float(), (*this)[std::size_t{1}].Float()};
  }

  static std::string Shown(const J& value) { return ShownJson(value); }

 private:
  BasicJsonField Child(std::string_view segment, const J& value) const {
    return BasicJsonField(value, _file,
                          _path.empty() ? std::string(segment) : _path + "/" + std::string(segment));
  }

  const J* _value;
  std::string _file;
  std::string _path;
};

using JsonField = BasicJsonField<nlohmann::ordered_json>;

/// Reads and parses a data file: ReadDataFile, then ParseJsonText, with `shownName` naming the
/// file in every message. Throws a `DataFileError`; `missing` is set instead when given and
/// there is no such file (a first start has no preferences yet).
template <typename J>
J LoadJsonFile(const std::filesystem::path& path, const std::string& shownName, bool* missing = nullptr) {
  FileResult<std::string> text = ReadDataFile(path);
  if (!text) {
    if (missing && text.Error().kind == FileError::Kind::NotFound) {
      *missing = true;
      return J();
    }
    throw DataFileError(shownName, "", text.Error().message);
  }
  if (missing) *missing = false;
  return ParseJsonText<J>(text.Value(), shownName);
}

}  // namespace bw
