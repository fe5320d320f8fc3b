#pragma once

#include <string_view>

namespace bw {

/// A component on an animator's object that the animator tells about its clip events, by
/// name, when no handler is registered with `Animator::OnEvent` for that name. Every enabled
/// receiver on the object hears every such event; one that does not know the name ignores it.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(std::string_view name) = 0;
};

}  // namespace bw
