#pragma once

namespace bw::rx {

/// The value of a stream whose events carry nothing but their moment (a tap, a lost run).
struct Unit {
  constexpr bool operator==(const Unit&) const = default;
};

}  // namespace bw::rx
