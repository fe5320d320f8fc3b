#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/ComponentType.h"

namespace bw {

/// Maps the component names that files use to component types, with their fields and
/// factories. Scene and prefab files can only create registered components, and template copies
/// (`Instantiate`) copy only registered components and fields. Each module registers its own
/// components through a function of its own that the app calls once at start-up; registering
/// after scenes have started loading is allowed but pointless.
class ComponentRegistry {
 public:
  ComponentRegistry() = default;
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  /// Registers `T` under `name` and, when `T` has a public `static void
  /// Describe(ComponentType<T>&)`, lets it add its fields. A name or type registered twice is a
  /// programming error (std::logic_error).
  template <typename T>
  ComponentType<T> Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    static_assert(std::is_default_constructible_v<T>,
                  "files create components with their default constructor");
    ComponentTypeInfo& info = Add(ComponentTypeInfo{
        std::move(name), std::type_index(typeid(T)),
        [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
        [](Component& c) -> void* { return static_cast<T*>(&c); },
        [](const Component& c) -> const void* { return static_cast<const T*>(&c); }, FieldList{},
        /*methods*/ {}, /*interfaces*/ {}});
    ComponentType<T> type(info);
    if constexpr (requires(ComponentType<T> & t) { T::Describe(t); }) T::Describe(type);
    return type;
  }

  const ComponentTypeInfo* Find(std::string_view name) const;
  const ComponentTypeInfo* Find(std::type_index type) const;
  template <typename T>
  const ComponentTypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  std::size_t Count() const { return _types.size(); }

 private:
  ComponentTypeInfo& Add(ComponentTypeInfo info);

  std::vector<std::unique_ptr<ComponentTypeInfo>> _types;
  std::unordered_map<std::string, const ComponentTypeInfo*> _byName;
  std::unordered_map<std::type_index, const ComponentTypeInfo*> _byType;
};

}  // namespace bw
