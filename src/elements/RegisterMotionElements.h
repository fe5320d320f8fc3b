#pragma once

namespace bw {

class ComponentRegistry;
namespace di {
class InjectorTable;
}

/// Registers the portals, speed arcs, rotating elements and arrow spawners with their scene
/// fields and injections.
void RegisterMotionElements(ComponentRegistry& registry, di::InjectorTable& injectors);

}  // namespace bw
