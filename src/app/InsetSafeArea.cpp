#include "app/InsetSafeArea.h"

#include <algorithm>

namespace bw {
namespace {
// The layout every canvas is drawn for; a screen of another shape scales it to fit whole.
constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;
}  // namespace

Rect InsetSafeArea::SafeArea(PixelSize screen) const {
  const float w = static_cast<float>(std::max(screen.width, 1));
  const float h = static_cast<float>(std::max(screen.height, 1));
  const float scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
  const float left = std::clamp(_insets.left * scale, 0.0f, w);
  const float right = std::clamp(_insets.right * scale, 0.0f, w - left);
  const float bottom = std::clamp(_insets.bottom * scale, 0.0f, h);
  const float top = std::clamp(_insets.top * scale, 0.0f, h - bottom);
  return {left, bottom, w - left - right, h - bottom - top};
}

}  // namespace bw
