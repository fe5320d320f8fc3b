#pragma once

namespace bw {

class ComponentRegistry;
namespace di {
class InjectorTable;
}

/// Registers the components of a level (controller, ball, elements, scene moves, installers)
/// for scene files and for injection.
void RegisterLevelComponents(ComponentRegistry& registry, di::InjectorTable& injectors);

}  // namespace bw
