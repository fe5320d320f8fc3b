#pragma once

#include <string_view>
#include <utility>

#include "platform/scene/EnumNames.h"

namespace bw {

/// The way the ball is pushed out of a portal opening.
enum class EPortalExitDirection : int { Bottom = 0, Left = 1, Right = 2, Top = 3 };

template <>
struct EnumNames<EPortalExitDirection> {
  static constexpr std::pair<EPortalExitDirection, std::string_view> kEntries[] = {
      {EPortalExitDirection::Bottom, "Bottom"},
      {EPortalExitDirection::Left, "Left"},
      {EPortalExitDirection::Right, "Right"},
      {EPortalExitDirection::Top, "Top"}};
};

}  // namespace bw
