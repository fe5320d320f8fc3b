#pragma once

#include <cstddef>
#include <string>

#include "platform/core/Rect.h"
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
///
/// `sizeFactor` above 1 asks for larger letters where there is room: the text is drawn at
/// `fontSize × sizeFactor`, or half way there, when the whole block then fits the rectangle (in
/// width and height), and at `fontSize` otherwise. A text that does not fit at `fontSize`
/// never grows.
class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 40.0f;
  bool bold = false;
  ETextAlign alignment = ETextAlign::Center;
  ETextVerticalAlign verticalAlignment = ETextVerticalAlign::Middle;
  bool wrap = true;
  /// How much larger than `fontSize` the text may be drawn where it fits; 1 draws `fontSize`.
  float sizeFactor = 1.0f;

  Text() { raycastTarget = false; }

  void Paint(UiPainter& painter) const override;
  /// The size the last drawing used, in canvas units (to a screen pixel); `fontSize` before
  /// the first.
  float DrawnFontSize() const { return _drawnFontSize < 0.0f ? fontSize : _drawnFontSize; }

 private:
  int FittedPixelSize(UiPainter& painter, const Rect& rect, float scale, int basePixels, int wrapWidth) const;

  // Which size fitted, so that a text too large to grow is measured once, not every frame.
  mutable std::size_t _fitKey = 0;
  mutable int _fitPixels = 0;
  mutable float _drawnFontSize = -1.0f;
};

}  // namespace bw
