#pragma once

namespace bw {

class ComponentRegistry;
namespace di {
class InjectorTable;
}

/// The scene flow, home, level selection and settings screens, the music player and the
/// language choice.
void RegisterScreenComponents(ComponentRegistry& registry, di::InjectorTable& injectors);

}  // namespace bw
