/*
 * Turns rects and corner sets into two-triangle draws; sprites and plain fills differ only in the
 * texture region they hand to DrawQuad.
 */
#include "platform/render/DrawContext.h"

#include "platform/render/Sprite.h"

namespace bw {
namespace {
// Both triangles share the diagonal from corner 0 to corner 2, so corners must run in order around
// the quad.
constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 0, 2, 3};

std::array<Vec2, 4> CornersOf(const Rect& r) {
  return {Vec2{r.x, r.y}, Vec2{r.XMax(), r.y}, Vec2{r.XMax(), r.YMax()}, Vec2{r.x, r.YMax()}};
}
}  // namespace

DrawContext::DrawContext(IRenderBackend& backend, TextureBank& textures, const Camera* camera)
    : _backend(backend), _textures(textures), _camera(camera), _size(backend.OutputSize()) {}

void DrawContext::DrawQuad(const TextureRegion& region, const std::array<Vec2, 4>& corners, Color color) {
  std::array<Vertex2D, 4> vertices;
  // Corners and UVs pair up by index, so CornersOf must keep its order.
  for (int i = 0; i < 4; ++i) vertices[i] = {corners[i], region.Map(kQuadUvs[i]), color};
  _backend.DrawTriangles(region.texture, vertices, kQuadIndices);
}

void DrawContext::DrawSprite(const Sprite& sprite, const Rect& rect, Color color) {
  DrawQuad(_textures.For(sprite), CornersOf(rect), color);
}

void DrawContext::FillRect(const Rect& rect, Color color) {
  DrawQuad(_textures.White(), CornersOf(rect), color);
}

}  // namespace bw
