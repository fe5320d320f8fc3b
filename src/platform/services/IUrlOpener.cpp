/*
 * Filters addresses before they reach the system. Open runs the static check first and calls the
 * platform's Launch only when it passes, so an implementation of Launch can count on a web scheme,
 * a host and a bounded length.
 */
#include "platform/services/IUrlOpener.h"

#include <cctype>

#include "platform/core/Log.h"

namespace bw {
namespace {

// Counts bytes of the whole address, scheme included: 2048 passes, 2049 is refused.
constexpr std::size_t kMaxUrlLength = 2048;

// Only `s` is lowered, so `prefix` must be given in lower case. The cast matters because tolower
// is undefined for negative char values.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IUrlOpener::IsWebAddress(std::string_view url) {
  if (url.size() > kMaxUrlLength) return false;
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  for (unsigned char c : url) {
    // Spaces and control characters are where a launcher could be talked into more than one
    // argument; a real address escapes them.
    if (c <= 0x20 || c == 0x7f) return false;
  }
  const auto hostEnd = rest.find_first_of("/?#");
  // Cutting at the first '/', '?' or '#' keeps an '@' in the path from counting as user info.
  // "user@host:80/x" becomes "user@host:80", then "host:80", then "host"; ":80/x" ends empty and
  // is refused.
  std::string_view authority = rest.substr(0, hostEnd);
  if (const auto at = authority.rfind('@'); at != std::string_view::npos)
    authority = authority.substr(at + 1);
  // A bracketed IPv6 host has colons of its own, so it is left whole. Finding a colon also proves
  // the view is not empty, which front() needs.
  if (const auto colon = authority.rfind(':'); colon != std::string_view::npos && authority.front() != '[') {
    authority = authority.substr(0, colon);
  }
  return !authority.empty();
}

bool IUrlOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) {
    // Shortened to 200 bytes and stripped of control characters, so a refused address cannot break
    // or flood the log.
    std::string shown(url.substr(0, 200));
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    Log::Warning("Refused to open \"" + shown + "\": only http and https web addresses are opened");
    return false;
  }
  return Launch(std::string(url));
}

}  // namespace bw
