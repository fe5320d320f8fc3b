#pragma once

namespace bw {

class ComponentRegistry;
namespace di {
class InjectorTable;
}

/// Registers the components of the guided first level and their injections.
void RegisterTutorialComponents(ComponentRegistry& registry, di::InjectorTable& injectors);

}  // namespace bw
