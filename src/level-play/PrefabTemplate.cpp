/*
 * Loads a prefab into one shared template object and hands pools a function that copies it on
 * demand.
 */
#include "level-play/PrefabTemplate.h"

#include <stdexcept>

#include "platform/di/Context.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scenes/SceneLoader.h"

namespace bw {

PrefabTemplate::~PrefabTemplate() = default;
PrefabTemplate::PrefabTemplate(PrefabTemplate&&) noexcept = default;
PrefabTemplate& PrefabTemplate::operator=(PrefabTemplate&&) noexcept = default;

PrefabTemplate PrefabTemplate::Load(const di::Context& context, const std::string& prefabName,
                                    const std::string& user) {
  auto* loader = context.TryResolve<SceneLoader>();
  auto* registry = context.TryResolve<ComponentRegistry>();
  // Loading uses only the loader, but every later copy dereferences the registry, so a container
  // lacking either is refused here rather than at the first copy.
  if (!loader || !registry)
    throw std::logic_error(user + ": prefab \"" + prefabName +
                           "\" cannot be loaded: the container has no scene loader");
  if (prefabName.empty()) throw std::invalid_argument(user + ": no prefab named for the pool");
  PrefabTemplate t;
  t._template = std::shared_ptr<GameObject>(loader->LoadPrefab(prefabName));
  t._registry = registry;
  return t;
}

di::MemoryPoolBase::TemplateCopier PrefabTemplate::Copier() const {
  // The lambda shares ownership of the template, so it may outlive this object; the registry is
  // held by raw pointer and must outlive the lambda.
  return [source = _template, registry = _registry] { return Instantiate(*source, *registry); };
}

}  // namespace bw
