#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/services/ServiceOperation.h"

namespace bw {

/// One language the game's texts come in, named by its code ("en", "de", "pt-BR").
struct Locale {
  std::string code;
  bool operator==(const Locale&) const = default;
};

/// The game's texts in every language. Each locale is a folder of the locales folder, each
/// string table a JSON file in it (`en/Main.json`: `{"Level Completed!": "Level {0} Completed!"}`)
/// whose texts may hold numbered placeholders `{0}`, `{1}`... (`{{` and `}}` for braces).
/// A text missing from the selected locale comes from the default locale, then is the key
/// itself; each miss is warned about once. Tables are read on first use; a broken file is
/// reported with its path and counts as empty. Main thread only.
class Localization {
 public:
  static constexpr const char* kDefaultLocale = "en";

  explicit Localization(std::filesystem::path localesFolder, std::string defaultLocale = kDefaultLocale);

  /// Finds the locales and makes the start-up choice: the first of `preferred` that is
  /// available (by its code, or its language part: "de-AT" finds "de"), else the default
  /// locale, else the first found. Ends `Initialization()`.
  void Initialize(const std::vector<std::string>& preferred = {});
  /// Done once `Initialize` ran; failed (texts fall back to keys) when no locale was found.
  const ServiceOperation& Initialization() const { return _initialization; }

  /// In order of their codes.
  const std::vector<Locale>& AvailableLocales() const { return _locales; }
  /// The available locale with that code (exactly), or none.
  const Locale* FindLocale(std::string_view code) const;
  /// The selected locale; none when nothing is selected, and texts come from the default one.
  const Locale* SelectedLocale() const { return _selected; }
  /// `locale` must be one of `AvailableLocales()` or none.
  void SelectLocale(const Locale* locale);
  /// Selects the available locale with that code; an unknown code changes nothing and is
  /// answered false with a warning.
  bool SelectLocale(std::string_view code);
  /// Grows at every change of the selection, so texts on screen know to look again.
  int SelectionVersion() const { return _selectionVersion; }
  const std::string& DefaultLocale() const { return _defaultLocale; }

  /// The text of `key` in `table`, with the arguments put into its placeholders.
  template <typename... Args>
  std::string Get(std::string_view table, std::string_view key, const Args&... args) {
    return GetWithArgs(table, key, {ToArgument(args)...});
  }
  std::string GetWithArgs(std::string_view table, std::string_view key, const std::vector<std::string>& args);
  /// True when the locale's table holds the key (no fallback, no warning).
  bool Has(std::string_view localeCode, std::string_view table, std::string_view key);

  /// Puts `args` into the placeholders of `pattern`; a placeholder with no argument stays as
  /// written.
  static std::string Format(std::string_view pattern, const std::vector<std::string>& args);

  template <typename T>
  static std::string ToArgument(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
      return value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
      return std::to_string(value);
    } else {
      std::ostringstream out;
      out << value;
      return out.str();
    }
  }

 private:
  using Table = std::unordered_map<std::string, std::string>;
  const Table* FindTable(std::string_view localeCode, std::string_view table);
  const std::string* Lookup(std::string_view localeCode, std::string_view table, std::string_view key);
  void WarnOnce(const std::string& what, const std::string& line);

  std::filesystem::path _folder;
  std::string _defaultLocale;
  std::vector<Locale> _locales;
  const Locale* _selected = nullptr;
  int _selectionVersion = 0;
  ServiceOperation _initialization;
  std::map<std::string, Table, std::less<>> _tables;
  std::set<std::string, std::less<>> _warned;
};

}  // namespace bw
