/*
 * Finds the locale folders, picks one as selected and turns a table name and key into finished
 * text. A lookup goes from the selected locale to the default one and then to the key itself, and
 * whichever is found passes through the same placeholder formatting. Tables are loaded on first
 * use and cached, empty ones included, until the next initialization. The selection is a pointer
 * into the list of locales, so that list may only change while nothing is selected.
 */
#include "platform/services/Localization.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/JsonFile.h"

namespace bw {
namespace {

bool IsLocaleCode(std::string_view s) {
  if (s.empty() || s.size() > 16) return false;
  return std::all_of(s.begin(), s.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

// Table names come from scenes; they must name a file inside the locale's folder.
bool IsTableName(std::string_view s) {
  if (s.empty() || s.size() > 64 || s.front() == '.') return false;
  return std::all_of(s.begin(), s.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_' || c == ' ' || c == '.';
  });
}

// Gives the lower-case part before the first dash or underscore, or the whole code when there is
// neither: "pt-BR" gives "pt".
std::string LanguagePart(std::string_view code) {
  const auto cut = code.find_first_of("-_");
  std::string part(code.substr(0, cut));
  for (char& c : part) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return part;
}

}  // namespace

Localization::Localization(std::filesystem::path localesFolder, std::string defaultLocale)
    : _folder(std::move(localesFolder)), _defaultLocale(std::move(defaultLocale)) {}

void Localization::Initialize(const std::vector<std::string>& preferred) {
  // The selection points into the list, so both are reset together. Dropping the tables also
  // forgets those cached as empty because they were asked for before their locale was known.
  _locales.clear();
  _selected = nullptr;
  _tables.clear();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->is_directory(ec) && IsLocaleCode(name)) _locales.push_back({name});
  }
  // Directory order is unspecified, so sorting makes the last-resort choice of the first locale
  // repeatable. It has to happen before a pointer into the list is taken.
  std::sort(_locales.begin(), _locales.end(),
            [](const Locale& a, const Locale& b) { return a.code < b.code; });
  if (_locales.empty()) {
    Log::Error(_folder.string() + ": no locales found; texts show their keys");
    _initialization.Fail("no locales in " + _folder.string());
    // The version grows on failure too, since the selection was just cleared and texts already
    // shown may be out of date.
    ++_selectionVersion;
    return;
  }
  if (!FindLocale(_defaultLocale)) {
    Log::Warning(_folder.string() + ": the default locale \"" + _defaultLocale + "\" is missing");
  }
  for (const auto& code : preferred) {
    if ((_selected = FindLocale(code))) break;
    for (const auto& l : _locales) {
      // The size test accepts only locales that are a bare language. With "de" and "pt-BR"
      // available, "de-AT" finds "de", but "pt-PT" does not find "pt-BR" and the next preferred
      // code is tried.
      if (LanguagePart(l.code) == LanguagePart(code) && l.code.size() == LanguagePart(l.code).size()) {
        _selected = &l;
        break;
      }
    }
    if (_selected) break;
  }
  if (!_selected) _selected = FindLocale(_defaultLocale);
  if (!_selected) _selected = &_locales.front();
  ++_selectionVersion;
  _initialization.Succeed();
}

const Locale* Localization::FindLocale(std::string_view code) const {
  for (const auto& l : _locales)
    if (l.code == code) return &l;
  return nullptr;
}

void Localization::SelectLocale(const Locale* locale) {
  // Looking the code up again keeps the stored pointer inside the list even if the caller passes a
  // copy; a locale that is not listed leaves nothing selected.
  _selected = locale ? FindLocale(locale->code) : nullptr;
  ++_selectionVersion;
}

bool Localization::SelectLocale(std::string_view code) {
  const Locale* locale = FindLocale(code);
  if (!locale) {
    Log::Warning("No locale \"" + std::string(code) + "\"; the language stays as it was");
    return false;
  }
  SelectLocale(locale);
  return true;
}

void Localization::WarnOnce(const std::string& what, const std::string& line) {
  // The insertion succeeds only the first time a given key is seen, so a text drawn every frame
  // logs one line.
  if (_warned.insert(what).second) Log::Warning(line);
}

const Localization::Table* Localization::FindTable(std::string_view localeCode, std::string_view table) {
  std::string id = std::string(localeCode) + '/' + std::string(table);
  if (auto it = _tables.find(id); it != _tables.end()) return &it->second;
  // The empty entry is stored before anything can fail, so a missing or broken file is tried once
  // and not on every lookup. Map entries stay in place when others are added, so the returned
  // pointer holds until the tables are cleared.
  Table& entries = _tables[id];
  if (!FindLocale(localeCode)) return &entries;
  const auto file = _folder / std::string(localeCode) / (std::string(table) + ".json");
  nlohmann::ordered_json doc;
  try {
    bool missing = false;
    doc = LoadJsonFile<nlohmann::ordered_json>(file, file.string(), &missing);
    if (missing) return &entries;
    if (!doc.is_object()) JsonField(doc, file.string()).Fail("not a JSON object of texts");
  } catch (const DataFileError& e) {
    Log::Error(std::string(e.what()) + "; the table is left empty");
    return &entries;
  }
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_string()) {
      Log::Error(file.string() + ": \"" + key + "\": expected a text, got " + JsonField::Shown(value));
      // One bad value costs only its own key; the rest of the table still loads.
      continue;
    }
    entries.emplace(key, value.get<std::string>());
  }
  return &entries;
}

const std::string* Localization::Lookup(std::string_view localeCode, std::string_view table,
                                        std::string_view key) {
  const Table* t = FindTable(localeCode, table);
  auto it = t->find(std::string(key));
  return it == t->end() ? nullptr : &it->second;
}

bool Localization::Has(std::string_view localeCode, std::string_view table, std::string_view key) {
  return IsTableName(table) && Lookup(localeCode, table, key) != nullptr;
}

std::string Localization::GetWithArgs(std::string_view table, std::string_view key,
                                      const std::vector<std::string>& args) {
  if (!IsTableName(table)) {
    WarnOnce("table:" + std::string(table),
             "Bad string table name \"" + std::string(table) + "\"; showing keys");
    // The key is formatted as well, so "Level {0}" with the argument 3 still reads "Level 3".
    return Format(key, args);
  }
  if (_selected) {
    if (const std::string* text = Lookup(_selected->code, table, key)) return Format(*text, args);
  }
  const std::string where = std::string(table) + "/\"" + std::string(key) + "\"";
  const std::string selected = _selected ? _selected->code : std::string("(none)");
  // When the selected locale is the default one, a second lookup would search the same table
  // again, so it is skipped.
  if (!_selected || _selected->code != _defaultLocale) {
    if (const std::string* text = Lookup(_defaultLocale, table, key)) {
      WarnOnce(selected + '/' + where,
               "Text " + where + " is missing in locale " + selected + "; using " + _defaultLocale);
      return Format(*text, args);
    }
  }
  const std::string also = selected == _defaultLocale ? std::string() : " and in " + _defaultLocale;
  // This shares its warning key with the fallback case above, so a text is warned about once per
  // selected locale, whichever way it was resolved.
  WarnOnce(selected + '/' + where,
           "Text " + where + " is missing in locale " + selected + also + "; showing the key");
  return Format(key, args);
}

std::string Localization::Format(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // A doubled brace is taken before placeholders are considered, so "{{0}}" comes out as a
    // literal "{0}".
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      std::size_t j = i + 1;
      std::size_t index = 0;
      // At most four digits are read, which keeps the index from overflowing; a longer number does
      // not reach its closing brace and is copied as written.
      while (j < pattern.size() && j - i <= 4 && std::isdigit(static_cast<unsigned char>(pattern[j]))) {
        index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
        ++j;
      }
      // Needs at least one digit, a closing brace and an existing argument. With one argument,
      // "{0}" is replaced while "{}" and "{1}" fall through and are copied character by character.
      if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
        out += args[index];
        // Continues after the closing brace, so braces inside an argument are not expanded.
        i = j;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace bw
