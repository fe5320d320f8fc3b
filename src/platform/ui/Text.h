#pragma once

#include <string>

#include "platform/scene/EnumNames.h"
#include "platform/ui/Graphic.h"

namespace bw {

enum class ETextAlign { Left, Center, Right };
enum class ETextVerticalAlign { Top, Middle, Bottom };

template <>
struct EnumNames<ETextAlign> {
  static constexpr std::pair<ETextAlign, const char*> kEntries[] = {
      {ETextAlign::Left, "Left"}, {ETextAlign::Center, "Center"}, {ETextAlign::Right, "Right"}};
};
template <>
struct EnumNames<ETextVerticalAlign> {
  static constexpr std::pair<ETextVerticalAlign, const char*> kEntries[] = {
      {ETextVerticalAlign::Top, "Top"},
      {ETextVerticalAlign::Middle, "Middle"},
      {ETextVerticalAlign::Bottom, "Bottom"}};
};

/// Words on a canvas, in the bundled typeface: UTF-8 `text`, `fontSize` in canvas units (reference
/// pixels), drawn sharp at the screen's scale. Lines break at '\n' and, with `wrap`, between
/// words (inside a word when one word is too long) to stay within the rectangle's width; the
/// block is placed in the rectangle by the two alignments and may overflow it vertically.
/// The glyphs are drawn at the canvas's scale only: a text scaled or turned by its transform
/// shows that picture stretched or turned.
///
/// Texts do not take touches unless `raycastTarget` is set, so a button's label leaves the
/// touch to the button.
class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 40.0f;
  bool bold = false;
  ETextAlign alignment = ETextAlign::Center;
  ETextVerticalAlign verticalAlignment = ETextVerticalAlign::Middle;
  bool wrap = true;

  Text() { raycastTarget = false; }

  void Paint(UiPainter& painter) const override;
};

}  // namespace bw
