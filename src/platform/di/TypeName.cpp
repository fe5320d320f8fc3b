#include "platform/di/TypeName.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#if defined(__GNUG__) || defined(__clang__)
#include <cxxabi.h>
#endif

namespace bw::di {

namespace {

std::string Demangle(const char* raw) {
#if defined(__GNUG__) || defined(__clang__)
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
  if (status == 0 && text) return text.get();
#endif
  return raw;
}

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Namespaces say nothing to the person wiring a scene; nested classes do ("Ball::Factory"),
// but they cannot be told apart from namespaces here, so a qualifier stays when it starts with
// a capital letter, as the game's classes do.
std::string DropNamespaces(std::string_view name) {
  constexpr std::string_view kAnonymous = "(anonymous namespace)::";
  constexpr std::string_view kClass = "class ";
  constexpr std::string_view kStruct = "struct ";
  std::string out;
  std::size_t i = 0;
  while (i < name.size()) {
    if (name.substr(i, kAnonymous.size()) == kAnonymous) {
      i += kAnonymous.size();
      continue;
    }
    if (name.substr(i, kClass.size()) == kClass) {
      i += kClass.size();
      continue;
    }
    if (name.substr(i, kStruct.size()) == kStruct) {
      i += kStruct.size();
      continue;
    }
    if (IsNameChar(name[i])) {
      std::size_t end = i;
      while (end < name.size() && IsNameChar(name[end])) ++end;
      bool qualifier = name.substr(end, 2) == "::";
      bool lowerCase = name[i] >= 'a' && name[i] <= 'z';
      if (qualifier && lowerCase) {
        i = end + 2;
        continue;
      }
      out.append(name.substr(i, end - i));
      i = end;
      continue;
    }
    out.push_back(name[i]);
    ++i;
  }
  return out;
}

}  // namespace

std::string TypeName(std::type_index type) { return DropNamespaces(Demangle(type.name())); }

}  // namespace bw::di
