#pragma once

#include <cstdint>
#include <span>

#include "platform/backend/Image.h"
#include "platform/core/Color.h"
#include "platform/core/Vec2.h"

namespace bw {

/// A texture living in one backend. 0 is never a texture.
using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

/// A corner of a triangle: where it lands in target pixels (origin at the top-left, y down),
/// which point of the texture it shows (0..1 from the top-left) and the tint it multiplies the
/// texture by.
struct Vertex2D {
  Vec2 position{};
  Vec2 uv{};
  Color color = Color::White();
};

/// The size of a drawing target in pixels.
struct PixelSize {
  int width = 0;
  int height = 0;
  constexpr bool operator==(const PixelSize&) const = default;
};

/// What the game draws on: a window or an image in memory. Everything is textured, tinted
/// triangles with alpha blending, drawn in call order; a plain colour is a white texture tinted.
///
/// Textures belong to the backend that made them; handing one to another backend draws
/// nothing. Calls come from the main thread only.
class IRenderBackend {
 public:
  virtual ~IRenderBackend() = default;

  /// The size of the drawing target in pixels. A window's size changes when it is resized, and
  /// on a high-density display it is larger than the window's size in points.
  virtual PixelSize OutputSize() const = 0;

  /// Uploads `image`; returns kNoTexture (and logs why) when the device refuses it.
  virtual TextureId CreateTexture(const Image& image) = 0;
  /// A texture of `width` × `height` whose pixels are to be written with `UpdateTexture`
  /// before they are drawn (an atlas page); what is not written is undefined.
  virtual TextureId CreateBlankTexture(int width, int height) {
    return CreateTexture(Image(width, height, Rgba8{0, 0, 0, 0}));
  }
  /// Unknown ids are ignored.
  virtual void DestroyTexture(TextureId texture) = 0;
  /// Writes `image` into `texture` with its top-left at pixel (`x`, `y`), ringed by `rim`
  /// pixels copied from its edge, for atlases that fill up as pictures are first drawn: drawn
  /// from the texture, the picture looks as it would on a texture of its own. False (nothing
  /// written) for an unknown texture, a place that with its ring does not lie wholly inside it,
  /// or a backend that cannot do it.
  virtual bool UpdateTexture(TextureId /*texture*/, int /*x*/, int /*y*/, const Image& /*image*/,
                             int /*rim*/) {
    return false;
  }

  /// Fills the whole target with `color`, alpha included.
  virtual void Clear(Color color) = 0;
  /// Draws triangles from `vertices` taken three `indices` at a time. With kNoTexture the
  /// triangles take the vertex colours alone.
  virtual void DrawTriangles(TextureId texture, std::span<const Vertex2D> vertices,
                             std::span<const int> indices) = 0;
  /// Shows what was drawn since the last present. After a present the target's content is
  /// undefined until the next clear.
  virtual void Present() = 0;

  /// Copies what has been drawn so far (before `Present`) into `out`, resized to the target.
  /// Returns false, and logs why, when the device cannot read back.
  virtual bool ReadPixels(Image& out) = 0;
};

}  // namespace bw
