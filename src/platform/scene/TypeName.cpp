/*
 * Demangles a type's runtime name where the GNU ABI allows it and strips each `bw::`.
 */
#include "platform/scene/TypeName.h"

#include <cstdlib>
#include <memory>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace bw {

std::string ReadableTypeName(std::type_index type) {
  std::string name = type.name();
#if defined(__GNUG__)
  int status = 0;
  // `__cxa_demangle` returns memory from `malloc`, so `std::free` must release it.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  if (status == 0 && demangled) name = demangled.get();
#endif
  for (std::size_t at = name.find("bw::"); at != std::string::npos; at = name.find("bw::")) name.erase(at, 4);
  return name;
}

}  // namespace bw
