#pragma once

namespace bw {

class ComponentRegistry;
namespace di {
class InjectorTable;
}

/// Registers the elements that push, hold or carry the ball (launcher, spring, gravity
/// modifier, moving platform, moving rectangle) for scene files and for injection.
void RegisterForceElements(ComponentRegistry& registry, di::InjectorTable& injectors);

}  // namespace bw
