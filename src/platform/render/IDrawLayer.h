#pragma once

namespace bw {

class DrawContext;

/// Something drawn over the board after every sprite of the frame, such as the UI canvas.
/// Layers are drawn in the order they were added to the render system.
class IDrawLayer {
 public:
  virtual ~IDrawLayer() = default;
  /// Draws through `context`. Must not change the scene: the frame is already final.
  virtual void Draw(DrawContext& context) = 0;
};

}  // namespace bw
