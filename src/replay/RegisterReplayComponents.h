#pragma once

namespace bw {

class ComponentRegistry;
namespace di {
class InjectorTable;
}

/// Registers the level's replay recorder.
void RegisterReplayComponents(ComponentRegistry& registry, di::InjectorTable& injectors);

}  // namespace bw
