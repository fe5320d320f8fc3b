#pragma once

#include <memory>

#include "platform/rx/Disposable.h"
#include "platform/scene/GameObject.h"

namespace bw {

/// Ends a subscription when the object dies: for subscriptions that live exactly as long as
/// their element, with no disable or despawn that would end them sooner.
inline void DisposeWith(rx::Disposable subscription, GameObject& object) {
  auto held = std::make_shared<rx::Disposable>(std::move(subscription));
  object.OnDestroyed([held] { held->Dispose(); });
}

}  // namespace bw
