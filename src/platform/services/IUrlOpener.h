#pragma once

#include <string>
#include <string_view>

namespace bw {

/// Opens web addresses in the system's browser (or the store app that claims them).
/// Addresses come from scene data and skin records, so only `http://` and `https://` addresses
/// with a host and without spaces or control characters are opened; anything else (files,
/// scripts, other apps' schemes) is refused with a log line and never reaches the system.
class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;

  /// True when the address passed the check and the system took it.
  bool Open(std::string_view url);

  /// The check `Open` applies.
  static bool IsWebAddress(std::string_view url);

 protected:
  /// Hands a checked address to the system; true when it took it.
  virtual bool Launch(const std::string& url) = 0;
};

}  // namespace bw
