/*
 * Walks the components of its own object and binds each one whose type the registry knows, under
 * its class and its declared interfaces.
 */
#include "level-play/SceneBinding.h"

#include <stdexcept>

#include "platform/di/Context.h"
#include "platform/scene/ComponentRegistry.h"

namespace bw {

void SceneBinding::InstallBindings(di::Context& context) {
  auto* registry = context.TryResolve<ComponentRegistry>();
  if (!registry)
    throw std::logic_error(GetGameObject().Path() + "/SceneBinding: the container has no component registry");
  GameObject& object = GetGameObject();
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* c = object.ComponentAt(i);
    if (c == this) continue;
    // typeid on the dereferenced pointer gives the most derived class, so the lookup needs that
    // exact class registered, not a base.
    const ComponentTypeInfo* info = registry->Find(std::type_index(typeid(*c)));
    if (!info) continue;  // engine parts nobody asks for by type
    auto binding = context.BindErased(info->type, info->ownerOf(*c));
    if (!id.empty()) binding.WithId(id);
    for (const auto& as : info->interfaces) {
      // Interface bindings point at the same component, so no second instance arises.
      auto also = context.BindErased(as.type, as.of(*c));
      if (!id.empty()) also.WithId(id);
    }
  }
}

}  // namespace bw
