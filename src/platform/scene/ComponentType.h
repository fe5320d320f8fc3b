#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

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
  /// Operations that scenes may bind to buttons and animation events, by name. Each takes the
  /// binding's argument as text ("" for operations without one).
  struct Method {
    std::string name;
    std::function<void(Component&, const std::string& argument)> call;
  };
  std::vector<Method> methods{};
  /// Interfaces a scene's bindings resolve to the component as well (`ComponentType::BindsAs`).
  struct Interface {
    std::type_index type;
    void* (*of)(Component&);
  };
  std::vector<Interface> interfaces{};

  const Method* FindMethod(std::string_view methodName) const {
    for (const auto& m : methods)
      if (m.name == methodName) return &m;
    return nullptr;
  }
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

  /// Lets a scene's bindings resolve the component as `I` as well, so that a folder below the
  /// component's asks for what it needs without naming the class.
  template <typename I>
  ComponentType& BindsAs() {
    static_assert(std::is_base_of_v<I, T>, "the component must implement the interface");
    _info->interfaces.push_back(
        {typeid(I), [](Component& c) -> void* { return static_cast<I*>(&static_cast<T&>(c)); }});
    return *this;
  }
  template <typename V, typename C>
  ComponentType& Field(std::string name, V C::*member) {
    _info->fields.Add(MakeField<T>(std::move(name), member));
    return *this;
  }
  /// A reference the component uses without a check: a scene or prefab that leaves it unset,
  /// or sets it to null, fails to load with the file, object, component and field named,
  /// instead of the game crashing when the component starts.
  template <typename V, typename C>
  ComponentType& RequiredField(std::string name, V* C::*member) {
    FieldInfo field = MakeField<T>(std::move(name), member);
    field.isSet = [member](const void* owner) { return static_cast<const T*>(owner)->*member != nullptr; };
    _info->fields.Add(std::move(field));
    return *this;
  }
  /// Lets scenes bind `method` by name: `void()`, or taking a `const std::string&`, an `int`
  /// or a `bool` ("true"/"false") from the binding's argument.
  template <typename C>
  ComponentType& Method(std::string name, void (C::*method)()) {
    _info->methods.push_back(
        {std::move(name), [method](Component& c, const std::string&) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }
  template <typename C>
  ComponentType& Method(std::string name, void (C::*method)(const std::string&)) {
    _info->methods.push_back({std::move(name), [method](Component& c, const std::string& argument) {
                                (static_cast<T&>(c).*method)(argument);
                              }});
    return *this;
  }
  template <typename C>
  ComponentType& Method(std::string name, void (C::*method)(bool)) {
    _info->methods.push_back({std::move(name), [method](Component& c, const std::string& argument) {
                                (static_cast<T&>(c).*method)(argument == "true");
                              }});
    return *this;
  }
  template <typename C>
  ComponentType& Method(std::string name, void (C::*method)(int)) {
    _info->methods.push_back({std::move(name), [method](Component& c, const std::string& argument) {
                                (static_cast<T&>(c).*method)(std::atoi(argument.c_str()));
                              }});
    return *this;
  }
  const std::string& Name() const { return _info->name; }

 private:
  ComponentTypeInfo* _info;
};

}  // namespace bw
