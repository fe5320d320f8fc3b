#pragma once

namespace bw {

class ComponentRegistry;
namespace di {
class InjectorTable;
}

/// Every component the game's files may name, the engine's and the game's, with the fields
/// files may set and the collaborators the container hands them.
void RegisterGameComponents(ComponentRegistry& registry, di::InjectorTable& injectors);

}  // namespace bw
