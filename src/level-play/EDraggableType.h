#pragma once

#include <string_view>
#include <utility>

#include "platform/scene/EnumNames.h"

namespace bw {

/// The kinds of piece a tray entry can offer. The values are stored in level files by name;
/// keep the numbers, since the spawner maps anything outside them to a plain rectangle.
enum class EDraggableType {
  Rect = 0,
  Spring = 1,
  Breakable = 2,
  Launcher25 = 3,
  Launcher45 = 4,
  Launcher90 = 5,
  MobileRect = 6,
  MovingPlatform = 7,
  MovingRect = 8,
  GravityModifier = 9,
};

template <>
struct EnumNames<EDraggableType> {
  static constexpr std::pair<EDraggableType, std::string_view> kEntries[] = {
      {EDraggableType::Rect, "Rect"},
      {EDraggableType::Spring, "Spring"},
      {EDraggableType::Breakable, "Breakable"},
      {EDraggableType::Launcher25, "Launcher25"},
      {EDraggableType::Launcher45, "Launcher45"},
      {EDraggableType::Launcher90, "Launcher90"},
      {EDraggableType::MobileRect, "MobileRect"},
      {EDraggableType::MovingPlatform, "MovingPlatform"},
      {EDraggableType::MovingRect, "MovingRect"},
      {EDraggableType::GravityModifier, "GravityModifier"}};
};

}  // namespace bw
