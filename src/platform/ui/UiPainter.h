#pragma once

#include <vector>

#include "platform/backend/IRenderBackend.h"
#include "platform/core/Color.h"
#include "platform/render/TextureBank.h"
#include "platform/ui/UiMesh.h"

namespace bw {

class DrawContext;
class Canvas;
struct Affine2;
class Sprite;
class SpriteSlices;
class TextCache;

/// What graphics draw with while the UI is painted (between `Begin` and `End`): the frame's
/// drawing context, the texts and slice borders, and buffers reused from frame to frame.
/// Consecutive meshes on one texture go to the device as one batch, in the order drawn; meshes
/// that lie wholly off the target are not sent at all.
class UiPainter {
 public:
  UiPainter(TextCache& texts, SpriteSlices& slices);

  /// Starts painting a frame on `context`, which must stay alive until the next `Begin`.
  void Begin(DrawContext& context);
  /// Sends what is still batched. Call once everything is painted, before anything else draws.
  void End();

  IRenderBackend& Backend() const;
  TextureBank& Textures() const;
  TextCache& Texts() const { return _texts; }
  SliceBorder BorderOf(const Sprite& sprite) const;
  /// A scratch mesh for the graphic being painted.
  UiMesh& Mesh() { return _mesh; }

  /// Draws `mesh`, given in an element's own space, onto the screen: `toCanvas` is the
  /// element's map into `canvas`. Null `sprite`: a plain rectangle in `tint`. A sprite whose
  /// mesh lies wholly off the target is neither sent nor read from its file.
  void DrawMesh(const Sprite* sprite, const UiMesh& mesh, const Affine2& toCanvas, const Canvas& canvas,
                Color tint);
  void DrawMesh(const TextureRegion& region, const UiMesh& mesh, const Affine2& toCanvas,
                const Canvas& canvas, Color tint);

 private:
  void Flush();
  /// Puts the mesh's corners on the screen (kept for `Append`); false when none of it shows.
  bool Place(const UiMesh& mesh, const Affine2& toCanvas, const Canvas& canvas);
  /// Batches the mesh placed last with `region`'s texture coordinates.
  void Append(const TextureRegion& region, const UiMesh& mesh, Color tint);

  DrawContext* _context = nullptr;
  TextCache& _texts;
  SpriteSlices& _slices;
  UiMesh _mesh;
  TextureId _batchTexture = kNoTexture;
  std::vector<Vertex2D> _batchVertices;
  std::vector<int> _batchIndices;
  std::vector<Vec2> _placed;
};

}  // namespace bw
