/*
 * Copies an object tree in two passes. `CopyTree` first builds the objects and freshly created
 * components recursively, recording source and copy in a remap and a flat list; `Instantiate` then
 * copies the registered fields, using the remap to redirect references. The copy has no scene, so
 * its components do not wake while it is built.
 */
#include "platform/scene/Instantiate.h"

#include <stdexcept>
#include <vector>

#include "platform/scene/TypeName.h"

namespace bw {

namespace {
struct ComponentPair {
  const Component* from;
  Component* to;
  const ComponentTypeInfo* type;
};

std::unique_ptr<GameObject> CopyTree(const GameObject& source, const ComponentRegistry& registry,
                                     CopyRemap& remap, std::vector<ComponentPair>& pairs) {
  auto copy = std::make_unique<GameObject>(source.Name());
  copy->SetTag(source.Tag());
  // Without a scene this only sets the flag; no callback runs.
  copy->SetActive(source.ActiveSelf());
  const Transform& t = source.GetTransform();
  copy->GetTransform().SetLocalPose(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
  copy->SetBlueprint(source.Blueprint());
  remap.Add(source, *copy);

  for (std::size_t i = 0; i < source.ComponentCount(); ++i) {
    const Component& component = *source.ComponentAt(i);
    if (!component.Watch().Alive()) continue;  // destroyed, waiting to be freed
    const ComponentTypeInfo* type = registry.Find(std::type_index(typeid(component)));
    if (!type) {
      // Unwinding frees the partly built copy through its `unique_ptr`, so the caller is left with
      // nothing half made.
      throw std::logic_error("cannot copy " + source.Path() + ": its component " +
                             ReadableTypeName(typeid(component)) + " is not registered");
    }
    std::unique_ptr<Component> made = type->create();
    Component& added = *made;
    added.SetEnabled(component.Enabled());
    copy->AttachComponent(std::move(made));
    remap.Add(component, added);
    pairs.push_back({&component, &added, type});
  }
  for (std::size_t i = 0; i < source.ChildCount(); ++i) {
    const GameObject& child = *source.Child(i);
    if (!child.Watch().Alive()) continue;
    // `AdoptChild` keeps the local pose by default, which is the pose copied above.
    copy->AdoptChild(CopyTree(child, registry, remap, pairs));
  }
  return copy;
}
}  // namespace

std::unique_ptr<GameObject> Instantiate(const GameObject& source, const ComponentRegistry& registry) {
  CopyRemap remap;
  std::vector<ComponentPair> pairs;
  // The whole tree exists before any field is copied, so references can point anywhere in it.
  std::unique_ptr<GameObject> copy = CopyTree(source, registry, remap, pairs);
  for (const ComponentPair& pair : pairs) {
    // The field copiers work on untyped addresses, so each component is first turned into the
    // owner address that its type's entry supplies.
    const void* from = pair.type->constOwnerOf(*pair.from);
    void* to = pair.type->ownerOf(*pair.to);
    for (const FieldInfo& field : pair.type->fields.All()) field.copy(from, to, remap);
  }
  return copy;
}

}  // namespace bw
