#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/scene/FieldInfo.h"

namespace bw {

/// A component type as files and template copies see it: its file name, a factory and its
/// fields.
struct ComponentTypeInfo {
  std::string name;
  std::type_index type;
  std::function<std::unique_ptr<Component>()> create;
  /// The component as its own class, for the field functions.
  void* (*ownerOf)(Component&);
  const void* (*constOwnerOf)(const Component&);
  FieldList fields;
};

/// Adds the fields of component `T`, chained:
///
///     registry.Register<Launcher>("Launcher").Field("rotationAngle", &Launcher::rotationAngle);
///
/// A component with private fields describes itself from a public static member, which the
/// registry calls on `Register`:
///
///     static void Describe(ComponentType<TrayItem>& t) { t.Field("_scale", &TrayItem::_scale); }
///
/// The field name is the C++ member name; that is what files write.
template <typename T>
class ComponentType {
 public:
  explicit ComponentType(ComponentTypeInfo& info) : _info(&info) {}

  template <typename V, typename C>
  ComponentType& Field(std::string name, V C::*member) {
    _info->fields.Add(MakeField<T>(std::move(name), member));
    return *this;
  }
  const std::string& Name() const { return _info->name; }

 private:
  ComponentTypeInfo* _info;
};

}  // namespace bw
