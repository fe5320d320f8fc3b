/*
 * Turns an image element into a mesh and hands it to the painter with its tint. The area comes
 * from DrawnRect, the triangles from the image type. The mesh is the painter's shared scratch
 * buffer, so a paint clears it, fills it and draws it in one go.
 */
#include "platform/ui/UiImage.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

namespace bw {

Rect UiImage::DrawnRect(const Rect& rect) const {
  if (!preserveAspect || !sprite || type == EImageType::Sliced || sprite->PixelHeight() <= 0) return rect;
  float aspect = static_cast<float>(sprite->PixelWidth()) / static_cast<float>(sprite->PixelHeight());
  if (rect.height <= 0.0f || rect.width <= 0.0f) return rect;
  Rect fitted = rect;
  // The rectangle is too wide for the sprite, so the height rules: a square sprite in 200 by 100
  // becomes 100 by 100, moved right by 50.
  if (rect.width / rect.height > aspect) {
    fitted.width = rect.height * aspect;
    fitted.x = rect.x + (rect.width - fitted.width) * 0.5f;
  } else {
    fitted.height = rect.width / aspect;
    fitted.y = rect.y + (rect.height - fitted.height) * 0.5f;
  }
  return fitted;
}

void UiImage::Paint(UiPainter& painter) const {
  const RectTransform* rt = GetRectTransform();
  const Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
  if (!canvas) return;
  Color tint = EffectiveColor();
  if (tint.a <= 0.0f) return;
  UiMesh& mesh = painter.Mesh();
  mesh.Clear();
  const RectTransform::Placement placed = rt->Place();
  Rect area = DrawnRect(placed.rect);
  switch (type) {
    case EImageType::Simple:
      mesh.AddQuad(area);
      break;
    case EImageType::Sliced: {
      SliceBorder texture = sprite ? painter.BorderOf(*sprite) : SliceBorder{};
      if (texture.Empty()) {
        mesh.AddQuad(area);
      } else {
        float k = pixelsPerUnitMultiplier;
        // The multiplier scales only where the insets land; the texture insets stay in sprite
        // pixels. A non-empty border also means that sprite is not null here.
        SliceBorder frame{texture.left * k, texture.bottom * k, texture.right * k, texture.top * k};
        mesh.AddSliced(area, frame, texture, sprite->PixelWidth(), sprite->PixelHeight(), fillCenter);
      }
      break;
    }
    case EImageType::Filled:
      mesh.AddFilled(area, fillMethod, fillOrigin, fillClockwise, fillAmount);
      break;
  }
  painter.DrawMesh(sprite.get(), mesh, placed.toCanvas, *canvas, tint);
}

}  // namespace bw
