/*
 * Turns the parameter list of an `Inject` method into binding lookups followed by one call.
 * `InjectInto` deduces the parameter types and passes them to `CallInject`, which runs
 * `ResolveParam` for each; that asks `LookupBinding` for the type and identifier `InjectParam`
 * derives. Failures gather in one string, so a single `DiError` lists them together, and the
 * method is called only when there are none.
 */
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "platform/di/DiError.h"
#include "platform/di/Id.h"
#include "platform/di/Optional.h"
#include "platform/di/TypeName.h"
#include "platform/scene/Component.h"

namespace bw::di {
class Context;
}

namespace bw::di::detail {

/// What a context found for one type and identifier, in the first context of the chain that
/// has any binding for it.
struct Found {
  // Read only when `matches` is 1. `where` is dereferenced for the message when there are several
  // matches, so a lookup must set it then.
  void* instance = nullptr;
  std::size_t matches = 0;
  const Context* where = nullptr;
};

// The instance comes back as `void*` and is cast straight to the requested type, so it must be the
// address of that exact type, not of a derived object whose base lies at another offset.
Found LookupBinding(const Context& context, std::type_index type, std::string_view id);
/// "\"1\", then \"Game\"": where a lookup went, for messages.
std::string SearchPath(const Context& context);
const std::string& ContextName(const Context& context);

// Depends on `P`, so the `static_assert` below fires only when an unsupported parameter type is
// really used.
template <typename>
inline constexpr bool kAlwaysFalse = false;

// Cv and reference are stripped first, so `const Optional<T>&` counts too. The `same_as` check
// keeps out other classes that merely have a nested `Target`.
template <typename P>
concept OptionalParam = requires {
  typename std::remove_cvref_t<P>::Target;
}
&&std::same_as<std::remove_cvref_t<P>, Optional<typename std::remove_cvref_t<P>::Target>>;

template <typename P>
concept IdParam = requires {
  typename std::remove_cvref_t<P>::Target;
  { std::remove_cvref_t<P>::IdName } -> std::convertible_to<std::string_view>;
};

// The markers are excluded because a `const Optional<T>&` is also a reference to a class; without
// that, two specialisations would match and the choice would be ambiguous.
template <typename P>
concept ReferenceParam =
    std::is_lvalue_reference_v<P> && std::is_class_v<std::remove_cvref_t<P>> && !OptionalParam<P> &&
    !IdParam<P>;

template <typename P>
concept PointerParam = std::is_pointer_v<P> && std::is_class_v<std::remove_cv_t<std::remove_pointer_t<P>>>;

/// How one `Inject` parameter is resolved: which type, under which identifier, whether it may
/// be missing, and how the found instance becomes the argument.
template <typename P>
struct InjectParam {
  static_assert(kAlwaysFalse<P>,
                "an Inject parameter is T&, T*, di::Optional<T> or di::Id<\"id\", T> of a bound class T");
};

// `const T&` and `T&` both look up plain `T`. `Make` dereferences its argument, which relies on
// `kRequired` turning a missing binding into an error beforehand.
template <ReferenceParam P>
struct InjectParam<P> {
  using Target = std::remove_cvref_t<P>;
  static constexpr bool kRequired = true;
  static constexpr std::string_view kId{};
  static P Make(void* p) { return *static_cast<Target*>(p); }
};

template <PointerParam P>
struct InjectParam<P> {
  using Target = std::remove_cv_t<std::remove_pointer_t<P>>;
  // A plain pointer is required as well: a missing `T*` is an error, not a null argument.
  // `Optional` is the form that may be missing.
  static constexpr bool kRequired = true;
  static constexpr std::string_view kId{};
  static P Make(void* p) { return static_cast<Target*>(p); }
};

template <OptionalParam P>
struct InjectParam<P> {
  using Marker = std::remove_cvref_t<P>;
  using Target = typename Marker::Target;
  static constexpr bool kRequired = false;
  static constexpr std::string_view kId{};
  static Marker Make(void* p) { return Marker(static_cast<Target*>(p)); }
};

template <IdParam P>
struct InjectParam<P> {
  using Marker = std::remove_cvref_t<P>;
  using Target = typename Marker::Target;
  static constexpr bool kRequired = true;
  static constexpr std::string_view kId = Marker::IdName;
  static Marker Make(void* p) { return Marker(static_cast<Target*>(p)); }
};

/// The shape of a usable `Inject`: one member function returning void.
template <typename M>
struct InjectMethod : std::false_type {};
template <typename C, typename... Args>
struct InjectMethod<void (C::*)(Args...)> : std::true_type {};
// `noexcept` is part of the function type, so it needs its own match. A const `Inject` fits
// neither form and reads as no `Inject`.
template <typename C, typename... Args>
struct InjectMethod<void (C::*)(Args...) noexcept> : std::true_type {};

/// True when `T` has exactly one public, non-template `Inject` returning void. An overloaded
/// or inaccessible `Inject` reads as none, which is why registration insists on it.
template <typename T>
concept HasInject = requires {
  &T::Inject;
}
&&InjectMethod<decltype(&T::Inject)>::value;

std::string DescribeParam(std::type_index type, std::string_view id);

// Fills `out` on exactly one match; otherwise it appends to `problems` or, for a missing optional,
// leaves `out` null.
template <typename P>
void ResolveParam(const Context& context, std::size_t index, void*& out, std::string& problems) {
  using Param = InjectParam<P>;
  using Target = typename Param::Target;
  Found found = LookupBinding(context, std::type_index(typeid(Target)), Param::kId);
  if (found.matches == 1) {
    out = found.instance;
    return;
  }
  // Only absence is forgiven: two matches for an `Optional` still count as a problem.
  if (found.matches == 0 && !Param::kRequired) return;
  if (!problems.empty()) problems += "; ";
  if (found.matches == 0) {
    problems += "nothing bound for " + DescribeParam(typeid(Target), Param::kId) + " (Inject parameter " +
                std::to_string(index + 1) + "; looked in " + SearchPath(context) + ")";
  } else {
    problems += std::to_string(found.matches) + " different bindings for " +
                DescribeParam(typeid(Target), Param::kId) + " in context \"" + ContextName(*found.where) +
                "\" (Inject parameter " + std::to_string(index + 1) + " wants one)";
  }
}

template <typename T>
std::string DescribeTarget(const T& target) {
  // Components add their object's path, which tells apart several of the same class.
  if constexpr (std::is_base_of_v<Component, T>) {
    const Component& c = target;
    return TypeName(typeid(target)) + " (" + c.GetGameObject().Path() + ")";
  } else {
    return TypeName(typeid(target));
  }
}

template <typename T, typename C, typename... Args, std::size_t... I>
void CallInject(const Context& context, T& target, void (C::*method)(Args...), std::index_sequence<I...>) {
  // Starts as all nulls, which is what a missing optional passes on to `Make`.
  std::array<void*, sizeof...(Args)> found{};
  std::string problems;
  (ResolveParam<Args>(context, I, found[I], problems), ...);
  // Thrown before the call, so the target's `Inject` never runs with part of its arguments. For
  // `Inject(A&, Optional<B>)` with neither bound, only parameter 1 is reported.
  if (!problems.empty()) throw DiError(DescribeTarget(target) + ": " + problems);
  (target.*method)(InjectParam<Args>::Make(found[I])...);
}

// `C` is deduced apart from `T` because an inherited `Inject` has the base class in its pointer
// type.
template <typename T, typename C, typename... Args>
void InjectInto(const Context& context, T& target, void (C::*method)(Args...)) {
  CallInject(context, target, method, std::index_sequence_for<Args...>{});
}

template <typename T, typename C, typename... Args>
void InjectInto(const Context& context, T& target, void (C::*method)(Args...) noexcept) {
  CallInject(context, target, static_cast<void (C::*)(Args...)>(method), std::index_sequence_for<Args...>{});
}

}  // namespace bw::di::detail
