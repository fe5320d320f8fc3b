/*
 * Draws a text as one picture: `Paint` turns canvas units into whole screen pixels, picks a pixel
 * size, gets the finished block from the painter's text cache, and divides its measures by the
 * scale to place it in the rectangle. `FittedPixelSize` comes in only for a `sizeFactor` above 1
 * and remembers its last answer under a hash of its inputs. Both are const and run during drawing,
 * so what they keep is in mutable members.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextCache.h"
#include "platform/ui/UiPainter.h"

namespace bw {
namespace {

void Mix(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

}  // namespace

int Text::FittedPixelSize(UiPainter& painter, const Rect& rect, float scale, int basePixels,
                          int wrapWidth) const {
  // One spare pixel in each direction, so that rounding to whole pixels does not reject a block
  // that just fits.
  const int width = static_cast<int>(std::floor(rect.width * scale)) + 1;
  const int height = static_cast<int>(std::ceil(rect.height * scale)) + 1;
  std::size_t key = std::hash<std::string_view>{}(text);
  Mix(key, static_cast<std::size_t>(basePixels));
  Mix(key, std::hash<float>{}(sizeFactor));
  Mix(key, static_cast<std::size_t>(width) * 65599u + static_cast<std::size_t>(height));
  Mix(key, static_cast<std::size_t>(wrapWidth) * 4u + (bold ? 2u : 0u) + (wrap ? 1u : 0u));
  Mix(key, static_cast<std::size_t>(alignment));
  if (key == _fitKey && _fitPixels > 0) return _fitPixels;
  // Stored before any size is tried, so a text that cannot grow keeps `basePixels` and is not
  // tried again until an input changes.
  _fitKey = key;
  _fitPixels = basePixels;
  // Tries the full factor first, then half the growth: `fontSize` 40 at scale 0.5 with factor 1.5
  // tries 30 pixels, then 25, against a base of 20.
  for (float factor : {sizeFactor, 1.0f + (sizeFactor - 1.0f) * 0.5f}) {
    const int pixels = static_cast<int>(std::lround(fontSize * factor * scale));
    if (pixels <= basePixels) continue;
    const TextBlock* block =
        painter.Texts().Block(painter.Textures(), text, pixels, bold, wrapWidth, alignment);
    if (!block || !block->region.Valid()) break;
    if (block->width <= width && block->height <= height) {
      _fitPixels = pixels;
      break;
    }
  }
  return _fitPixels;
}

void Text::Paint(UiPainter& painter) const {
  const RectTransform* rt = GetRectTransform();
  const Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
  if (!canvas || text.empty()) return;
  Color tint = EffectiveColor();
  if (tint.a <= 0.0f) return;
  const float scale = canvas->ScaleFactor();
  const RectTransform::Placement placed = rt->Place();
  const Rect& rect = placed.rect;
  const int basePixels = static_cast<int>(std::lround(fontSize * scale));
  if (basePixels <= 0) return;
  // 0 tells the cache not to wrap, so a very narrow rectangle is held at 1 pixel to keep wrapping
  // on.
  const int wrapWidth = wrap ? std::max(static_cast<int>(std::floor(rect.width * scale)), 1) : 0;
  const int pixelSize =
      sizeFactor > 1.0f ? FittedPixelSize(painter, rect, scale, basePixels, wrapWidth) : basePixels;
  const TextBlock* block =
      painter.Texts().Block(painter.Textures(), text, pixelSize, bold, wrapWidth, alignment);
  if (!block || !block->region.Valid()) return;
  _drawnFontSize = static_cast<float>(pixelSize) / scale;
  // The block is measured in screen pixels; placed in canvas units it covers as many pixels.
  const float w = static_cast<float>(block->width) / scale;
  const float h = static_cast<float>(block->height) / scale;
  float x = rect.x;
  if (alignment == ETextAlign::Center) x = rect.x + (rect.width - w) * 0.5f;
  if (alignment == ETextAlign::Right) x = rect.XMax() - w;
  // y points up, so a block aligned to the top starts its own height below the upper edge.
  float y = rect.YMax() - h;
  if (verticalAlignment == ETextVerticalAlign::Middle) y = rect.y + (rect.height - h) * 0.5f;
  if (verticalAlignment == ETextVerticalAlign::Bottom) y = rect.y;
  UiMesh& mesh = painter.Mesh();
  mesh.Clear();
  // Whole pixels keep the glyphs crisp on an unturned canvas.
  x = std::round(x * scale) / scale;
  y = std::round(y * scale) / scale;
  mesh.AddQuad({x, y, w, h});
  painter.DrawMesh(block->region, mesh, placed.toCanvas, *canvas, tint);
}

}  // namespace bw
