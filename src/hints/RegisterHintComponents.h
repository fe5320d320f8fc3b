#pragma once

namespace bw {

class ComponentRegistry;
namespace di {
class InjectorTable;
}

/// Registers the hint ghosts, the hint system and the hint and skip buttons.
void RegisterHintComponents(ComponentRegistry& registry, di::InjectorTable& injectors);

}  // namespace bw
