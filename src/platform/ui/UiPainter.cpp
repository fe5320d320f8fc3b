#include "platform/ui/UiPainter.h"

#include "platform/render/DrawContext.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SpriteSlices.h"

namespace bw {

UiPainter::UiPainter(TextCache& texts, SpriteSlices& slices) : _texts(texts), _slices(slices) {
  _vertices.reserve(64);
}

IRenderBackend& UiPainter::Backend() const { return _context->Backend(); }

SliceBorder UiPainter::BorderOf(const Sprite& sprite) const { return _slices.BorderOf(sprite.Name()); }

void UiPainter::DrawMesh(const Sprite* sprite, const UiMesh& mesh, const Affine2& toCanvas,
                         const Canvas& canvas, Color tint) {
  TextureId texture = sprite ? _context->Textures().For(*sprite) : _context->Textures().White();
  DrawMesh(texture, mesh, toCanvas, canvas, tint);
}

void UiPainter::DrawMesh(TextureId texture, const UiMesh& mesh, const Affine2& toCanvas, const Canvas& canvas,
                         Color tint) {
  if (mesh.Indices().empty() || texture == kNoTexture) return;
  _vertices.clear();
  for (const UiMesh::Corner& c : mesh.Corners()) {
    _vertices.push_back({canvas.CanvasToScreen(toCanvas.Apply(c.position)), c.uv, tint});
  }
  _context->Backend().DrawTriangles(texture, _vertices, mesh.Indices());
}

}  // namespace bw
