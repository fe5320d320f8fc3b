#pragma once

namespace bw {

class ComponentRegistry;
namespace di {
class InjectorTable;
}

/// Registers the skin shop's panel parts (grid cell, confirmation panel, opener button) for
/// scene files and for injection.
void RegisterSkinComponents(ComponentRegistry& registry, di::InjectorTable& injectors);

}  // namespace bw
