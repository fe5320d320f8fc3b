#include "platform/ui/Text.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextCache.h"
#include "platform/ui/UiPainter.h"

namespace bw {

void Text::Paint(UiPainter& painter) const {
  const RectTransform* rt = GetRectTransform();
  const Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
  if (!canvas || text.empty()) return;
  Color tint = EffectiveColor();
  if (tint.a <= 0.0f) return;
  const float scale = canvas->ScaleFactor();
  const RectTransform::Placement placed = rt->Place();
  const Rect& rect = placed.rect;
  const int pixelSize = static_cast<int>(std::lround(fontSize * scale));
  if (pixelSize <= 0) return;
  const int wrapWidth = wrap ? static_cast<int>(std::floor(rect.width * scale)) : 0;
  const TextBlock* block = painter.Texts().Block(painter.Backend(), text, pixelSize, bold,
                                                 wrap ? std::max(wrapWidth, 1) : 0, alignment);
  if (!block || block->texture == kNoTexture) return;
  // The block is measured in screen pixels; placed in canvas units it covers as many pixels.
  const float w = static_cast<float>(block->width) / scale;
  const float h = static_cast<float>(block->height) / scale;
  float x = rect.x;
  if (alignment == ETextAlign::Center) x = rect.x + (rect.width - w) * 0.5f;
  if (alignment == ETextAlign::Right) x = rect.XMax() - w;
  float y = rect.YMax() - h;
  if (verticalAlignment == ETextVerticalAlign::Middle) y = rect.y + (rect.height - h) * 0.5f;
  if (verticalAlignment == ETextVerticalAlign::Bottom) y = rect.y;
  UiMesh& mesh = painter.Mesh();
  mesh.Clear();
  // Whole pixels keep the glyphs crisp on an unturned canvas.
  x = std::round(x * scale) / scale;
  y = std::round(y * scale) / scale;
  mesh.AddQuad({x, y, w, h});
  painter.DrawMesh(block->texture, mesh, placed.toCanvas, *canvas, tint);
}

}  // namespace bw
