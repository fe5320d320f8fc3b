/*
 * Gathers painted meshes into batches of triangles for the backend. DrawMesh first places the
 * corners on the screen and gives up if they miss the target, then appends them with the region's
 * texture points. A change of texture sends the current batch, which keeps the drawing order.
 * Place leaves its points in a shared buffer that Append reads, so the two must run back to back
 * on the same mesh.
 */
#include "platform/ui/UiPainter.h"

#include <algorithm>

#include "platform/render/DrawContext.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SpriteSlices.h"

namespace bw {

UiPainter::UiPainter(TextCache& texts, SpriteSlices& slices) : _texts(texts), _slices(slices) {
  _batchVertices.reserve(1024);
  _batchIndices.reserve(1536);
  _placed.reserve(64);
}

void UiPainter::Begin(DrawContext& context) {
  _context = &context;
  _batchTexture = kNoTexture;
  _batchVertices.clear();
  _batchIndices.clear();
}

void UiPainter::End() {
  Flush();
  _batchTexture = kNoTexture;
}

void UiPainter::Flush() {
  if (!_batchIndices.empty()) _context->Backend().DrawTriangles(_batchTexture, _batchVertices, _batchIndices);
  _batchVertices.clear();
  _batchIndices.clear();
}

IRenderBackend& UiPainter::Backend() const { return _context->Backend(); }

TextureBank& UiPainter::Textures() const { return _context->Textures(); }

SliceBorder UiPainter::BorderOf(const Sprite& sprite) const { return _slices.BorderOf(sprite.Name()); }

void UiPainter::DrawMesh(const Sprite* sprite, const UiMesh& mesh, const Affine2& toCanvas,
                         const Canvas& canvas, Color tint) {
  // A picture is decoded and placed on a texture only when it first colours a pixel: the shop's
  // skins, resting off screen with their panel, wait until the panel comes in.
  if (!Place(mesh, toCanvas, canvas)) return;
  TextureRegion region = sprite ? _context->Textures().For(*sprite) : _context->Textures().White();
  Append(region, mesh, tint);
}

void UiPainter::DrawMesh(const TextureRegion& region, const UiMesh& mesh, const Affine2& toCanvas,
                         const Canvas& canvas, Color tint) {
  if (Place(mesh, toCanvas, canvas)) Append(region, mesh, tint);
}

bool UiPainter::Place(const UiMesh& mesh, const Affine2& toCanvas, const Canvas& canvas) {
  _placed.clear();
  if (mesh.Indices().empty()) return false;
  Vec2 low{0, 0}, high{0, 0};
  for (const UiMesh::Corner& c : mesh.Corners()) {
    Vec2 p = canvas.CanvasToScreen(toCanvas.Apply(c.position));
    if (_placed.empty()) {
      // The first corner sets the bounds. Starting from 0, 0 would stretch them to the screen's
      // corner, and a mesh lying wholly to the right would never be rejected.
      low = high = p;
    } else {
      low = {std::min(low.x, p.x), std::min(low.y, p.y)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    _placed.push_back(p);
  }
  // A mesh wholly beside the target (a panel resting off screen) would colour no pixel.
  const PixelSize size = _context->Size();
  // Only the bounds are tested, so a rotated mesh may pass without showing; one that just touches
  // an edge is kept.
  return !(high.x < 0 || high.y < 0 || low.x > static_cast<float>(size.width) ||
           low.y > static_cast<float>(size.height));
}

void UiPainter::Append(const TextureRegion& region, const UiMesh& mesh, Color tint) {
  if (!region.Valid()) return;
  // Flush draws with _batchTexture, so it must run before the new texture is stored. It also
  // empties the vertices, so base is read after it.
  if (region.texture != _batchTexture) Flush();
  _batchTexture = region.texture;
  const std::size_t base = _batchVertices.size();
  const std::vector<UiMesh::Corner>& corners = mesh.Corners();
  for (std::size_t i = 0; i < corners.size(); ++i)
    _batchVertices.push_back({_placed[i], region.Map(corners[i].uv), tint});
  // The mesh counts from its own first corner: with 4 vertices already batched, a quad's 0, 1, 2
  // becomes 4, 5, 6.
  for (int index : mesh.Indices()) _batchIndices.push_back(static_cast<int>(base) + index);
}

}  // namespace bw
