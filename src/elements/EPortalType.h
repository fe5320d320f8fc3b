#pragma once

#include <string_view>
#include <utility>

#include "platform/scene/EnumNames.h"

namespace bw {

/// The two openings of a portal pair; `NONE` while no transfer is under way.
enum class EPortalType : int { A = 0, B = 1, NONE = 2 };

template <>
struct EnumNames<EPortalType> {
  static constexpr std::pair<EPortalType, std::string_view> kEntries[] = {
      {EPortalType::A, "A"}, {EPortalType::B, "B"}, {EPortalType::NONE, "NONE"}};
};

}  // namespace bw
