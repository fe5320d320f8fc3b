#pragma once

#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "platform/di/Context.h"
#include "platform/di/detail/Injection.h"
#include "platform/scene/Component.h"

namespace bw::di {

/// Which component types have an `Inject` and how to call it, filled once when the game
/// starts (the component registry does it) and shared by every context. C++ cannot find a
/// method by name at run time, so a type that is not registered is never injected: register
/// every concrete type with an `Inject`, including each subclass. A registry that walks all
/// its types can guard with `if constexpr (di::Injectable<T>)`.
class InjectorTable {
 public:
  using Injector = void (*)(Context&, Component&);

  template <typename T>
  void Register() {
    static_assert(std::is_base_of_v<Component, T>, "only components are injected through the table");
    static_assert(detail::HasInject<T>,
                  "the type needs exactly one public, non-template `void Inject(...)` (not overloaded)");
    _injectors[std::type_index(typeid(T))] = [](Context& context, Component& c) {
      context.Inject(static_cast<T&>(c));
    };
  }

  /// The injector of exactly this type, or null.
  Injector Find(std::type_index type) const {
    auto it = _injectors.find(type);
    return it == _injectors.end() ? nullptr : it->second;
  }
  template <typename T>
  bool Contains() const {
    return Find(typeid(T)) != nullptr;
  }

 private:
  std::unordered_map<std::type_index, Injector> _injectors;
};

/// True for a type the table can take: it has exactly one public `void Inject(...)`.
template <typename T>
inline constexpr bool Injectable = detail::HasInject<T>;

}  // namespace bw::di
