#pragma once

namespace bw {

class ComponentRegistry;

/// Registers the engine's own components (bodies, colliders, cameras, sprites, sounds,
/// animators, gestures) under their class names, with the fields scene files may set.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace bw
