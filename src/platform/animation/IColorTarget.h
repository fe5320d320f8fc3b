#pragma once

#include "platform/core/Color.h"

namespace bw {

/// A component whose colour an animation may key (sprite renderers, UI images). The animator
/// finds it on the object a colour curve names, once, when it binds its controller.
class IColorTarget {
 public:
  virtual ~IColorTarget() = default;
  virtual Color GetColor() const = 0;
  /// Called only when a keyed channel changed. Must not destroy objects or components.
  virtual void SetColor(Color color) = 0;
};

}  // namespace bw
