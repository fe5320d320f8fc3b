#pragma once

#include <cstdint>

#include "platform/core/Rect.h"
#include "platform/scene/Component.h"

namespace bw {

class DrawList;

/// The base of everything the board draws. The render system gathers every live, enabled
/// renderer of the active and lasting scenes once a frame, asks it for its pictures and tells it
/// whether a camera saw it.
///
/// Visibility is the render system's knowledge of the last frame it built: a renderer that has
/// never been through a frame, or whose engine runs no render system, is never visible.
class Renderer : public Component {
 public:
  /// Higher orders are drawn over lower ones; equal orders in creation order.
  int sortingOrder = 0;

  /// Seen by an enabled camera at the end of the last frame, and still live and enabled.
  bool IsVisible() const { return _visible && IsActiveAndEnabled(); }
  /// True once the renderer has been seen by a camera, for the rest of its life.
  bool HasBeenVisible() const { return _hasBeenVisible; }
  /// Counts up with every renderer made; ties of sorting order are drawn in this order.
  std::uint64_t CreationOrder() const { return _creationOrder; }
  /// Takes the creation order of a renderer made now: a kept copy played again (a pooled
  /// effect) is drawn over the renderers of its sorting order made before, as a new copy is.
  void RenewCreationOrder();

  /// False when there is nothing to draw (and so nothing to see).
  virtual bool HasGeometry() const = 0;
  /// The world-space box around what it draws.
  virtual Rect WorldBounds() const = 0;
  /// Adds this frame's pictures. Must not change the scene.
  virtual void AppendDrawItems(DrawList& list) const = 0;

 protected:
  Renderer();
  /// A subclass that overrides this must call it: a disabled renderer is not visible.
  void OnDisable() override;
  ComponentRoster* RosterOf(Engine& engine) final;

 private:
  friend class RenderSystem;
  void MarkSeen(bool seen);

  std::uint64_t _creationOrder;
  bool _visible = false;
  bool _hasBeenVisible = false;
};

}  // namespace bw
