#pragma once

#include <string>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace bw {

/// Which of the per-platform ad values a build uses: the iOS one on iOS, the Android one on every
/// other platform, desktops included (the local house-video service takes any identifier).
class AdPlatform {
 public:
  static constexpr bool IsIos() {
#if defined(__APPLE__) && TARGET_OS_IPHONE
    return true;
#else
    return false;
#endif
  }
  static const std::string& Choose(const std::string& android, const std::string& ios) {
    return IsIos() ? ios : android;
  }
};

}  // namespace bw
