/*
 * Reaches a component's services through its engine, giving null when it has no engine.
 */
#include "platform/services/PlatformServices.h"

#include "platform/runtime/Engine.h"
#include "platform/scene/Component.h"

namespace bw {

PlatformServices* ServicesOf(const Component& component) {
  Engine* engine = component.GetEngine();
  return engine ? engine->Services() : nullptr;
}

}  // namespace bw
