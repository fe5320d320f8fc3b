#pragma once

namespace bw {

class ComponentRegistry;
namespace di {
class InjectorTable;
}

/// Registers the tray entries, board pieces, piece pools and the rotation handle for scene
/// files and injection.
void RegisterPieceComponents(ComponentRegistry& registry, di::InjectorTable& injectors);

}  // namespace bw
