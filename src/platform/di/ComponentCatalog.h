#pragma once

#include <string>
#include <utility>

#include "platform/di/InjectorTable.h"
#include "platform/scene/ComponentRegistry.h"

namespace bw::di {

/// The one place a component type is made known: its file name and fields go to the registry
/// and, when it has an `Inject`, its injector to the table, so that a component can never be
/// read from a file yet left without its collaborators.
///
///     components.Register<Launcher>("Launcher").Field("rotationAngle", &Launcher::rotationAngle);
class ComponentCatalog {
 public:
  ComponentCatalog(ComponentRegistry& registry, InjectorTable& injectors)
      : _registry(&registry), _injectors(&injectors) {}

  template <typename T>
  ComponentType<T> Register(std::string name) {
    if constexpr (Injectable<T>) _injectors->template Register<T>();
    return _registry->template Register<T>(std::move(name));
  }

 private:
  ComponentRegistry* _registry;
  InjectorTable* _injectors;
};

}  // namespace bw::di
