#pragma once

namespace bw {

class ComponentRegistry;

namespace di {
class InjectorTable;
}

/// Registers the save's owner, the game status, the ads, services and skin-shop components
/// with their scene fields, and every one of them that has an `Inject` with the injector table.
/// Call once at start-up, before any scene loads.
void RegisterPersistenceAndServices(ComponentRegistry& registry, di::InjectorTable& injectors);

}  // namespace bw
