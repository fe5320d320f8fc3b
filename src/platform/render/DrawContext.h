#pragma once

#include <array>
#include <vector>

#include "platform/backend/IRenderBackend.h"
#include "platform/core/Rect.h"
#include "platform/render/TextureBank.h"

namespace bw {

class Camera;
class Sprite;

/// The texture coordinates of a quad's corners, in the order DrawQuad takes the corners.
inline constexpr std::array<Vec2, 4> kQuadUvs{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};

/// What a draw layer gets while a frame is drawn: the backend, the frame's camera and the
/// textures. Positions are target pixels (origin at the top-left, y down).
class DrawContext {
 public:
  DrawContext(IRenderBackend& backend, TextureBank& textures, const Camera* camera);

  IRenderBackend& Backend() const { return _backend; }
  TextureBank& Textures() const { return _textures; }
  /// The camera the board was drawn with this frame, or null when there was none.
  const Camera* GetCamera() const { return _camera; }
  PixelSize Size() const { return _size; }

  /// Draws `region` (an invalid one: plain `color`) onto the quad whose corners show the
  /// region's top-left, top-right, bottom-right and bottom-left, tinted by `color`.
  void DrawQuad(const TextureRegion& region, const std::array<Vec2, 4>& corners, Color color);
  /// Shows a sprite stretched over an upright pixel rectangle (y down: `rect.y` is its top).
  void DrawSprite(const Sprite& sprite, const Rect& rect, Color color);
  void FillRect(const Rect& rect, Color color);

 private:
  IRenderBackend& _backend;
  TextureBank& _textures;
  const Camera* _camera;
  PixelSize _size;
};

}  // namespace bw
