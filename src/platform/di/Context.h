#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/di/DiError.h"
#include "platform/di/MemoryPool.h"
#include "platform/di/PlaceholderFactory.h"
#include "platform/di/TypeName.h"
#include "platform/di/detail/Injection.h"
#include "platform/scene/Scene.h"

namespace bw::di {

class IInstaller;
class InjectorTable;

/// The container of one scene, or of the whole game. Bindings map a type (and an optional
/// string identifier) to one instance; a child context resolves in itself first, then in its
/// parent. Installed as a scene's injector, it calls every component's `Inject` once, with
/// every parameter resolved, before the component is first enabled.
///
/// A scene's context is best owned by the scene (`scene.AddSystem<di::Context>(...)`): systems
/// go after the scene's objects, so nothing a component holds (signal bus, factories, pools)
/// dies before it. A parent must outlive its children. Main thread only.
class Context : public ComponentInjector, public SceneSystem {
 public:
  /// The game-wide context: no parent.
  Context(std::string name, const InjectorTable& injectors);
  /// A scene's context: resolves in itself, then in `parent`, with the parent's injectors.
  Context(std::string name, Context& parent);
  ~Context() override;
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  const std::string& Name() const { return _name; }
  Context* Parent() const { return _parent; }
  const InjectorTable& Injectors() const { return *_injectors; }

  /// What a bind call returns, to put what it bound under an identifier.
  class Binding {
   public:
    /// The bindings just made then answer only parameters that name `id`
    /// (`di::Id<"OverlapPanel", RectTransform>`), and no plain ones. Call it at once.
    Binding& WithId(std::string id);

   private:
    friend class Context;
    Binding(Context& context, std::size_t first, std::size_t last)
        : _context(&context), _first(first), _last(last) {}
    Context* _context;
    std::size_t _first;
    std::size_t _last;
  };

  /// Binds `instance` to its own type. The context does not own it. Binding a second
  /// instance of one type and identifier is allowed, but a parameter of that type then fails
  /// as ambiguous.
  template <typename T>
  Binding BindInstance(T& instance) {
    static_assert(!std::is_const_v<T>, "bind a mutable instance");
    std::size_t first = _entries.size();
    AddEntry(typeid(T), &instance);
    return Binding(*this, first, _entries.size());
  }

  /// Binds `instance` to `type` when the type is only known at run time (a scene's own
  /// components, bound from their registered types). `instance` must point to an object of
  /// exactly that type, not to a base of it.
  Binding BindErased(std::type_index type, void* instance) {
    std::size_t first = _entries.size();
    AddEntry(type, instance);
    return Binding(*this, first, _entries.size());
  }

  /// Binds one object to its own type and to each of the listed interfaces (C++ cannot list
  /// them by itself), so that all of them resolve to the same instance.
  template <typename T, typename... Interfaces>
  Binding BindInterfacesAndSelfTo(T& instance) {
    static_assert((std::is_base_of_v<Interfaces, T> && ...), "each interface must be a base of the type");
    std::size_t first = _entries.size();
    AddEntry(typeid(T), &instance);
    (AddEntry(typeid(Interfaces), static_cast<void*>(static_cast<Interfaces*>(&instance))), ...);
    return Binding(*this, first, _entries.size());
  }

  /// Makes an object that the context owns and destroys with itself (in reverse order of
  /// making). It is not bound: bind it as needed.
  template <typename T, typename... Args>
  T& Make(Args&&... args) {
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *object;
    _owned.push_back(std::move(object));
    return ref;
  }

  /// Makes a pool owned by the context. It is filled when the context is built (at once if
  /// it already is), so that its copies are injected with every binding in place.
  template <typename T>
  MemoryPool<T>& MakePool(Scene& scene, std::string groupName, std::size_t initialSize,
                          MemoryPoolBase::TemplateCopier copier) {
    auto& pool = Make<MemoryPool<T>>(scene, std::move(groupName), initialSize, std::move(copier));
    AddPool(pool);
    return pool;
  }

  /// Makes a factory of type `TFactory` fed by `pool` and binds it to its type.
  template <typename TFactory>
  Binding BindFactory(MemoryPool<typename TFactory::Product>& pool) {
    using Product = typename TFactory::Product;
    static_assert(std::is_base_of_v<PlaceholderFactory<Product>, TFactory>,
                  "a factory derives from di::PlaceholderFactory<T>");
    TFactory& factory = Make<TFactory>();
    static_cast<PlaceholderFactory<Product>&>(factory).UsePool(pool);
    return BindInstance(factory);
  }

  /// The usual pair: a pool of copies of a template under `groupName` and a `TFactory` bound
  /// to it.
  template <typename TFactory>
  Binding BindPooledFactory(Scene& scene, std::string groupName, std::size_t initialSize,
                            MemoryPoolBase::TemplateCopier copier) {
    auto& pool =
        MakePool<typename TFactory::Product>(scene, std::move(groupName), initialSize, std::move(copier));
    return BindFactory<TFactory>(pool);
  }

  /// The instance bound to `T` under `id` here or in a parent; null when there is none.
  /// Throws `DiError` when several are bound in the first context that has any.
  template <typename T>
  T* TryResolve(std::string_view id = {}) const {
    detail::Found found = detail::LookupBinding(*this, typeid(T), id);
    if (found.matches > 1) ThrowAmbiguous(typeid(T), id, found);
    return static_cast<T*>(found.instance);
  }
  /// As `TryResolve`, but throws `DiError` when nothing is bound.
  template <typename T>
  T& Resolve(std::string_view id = {}) const {
    T* found = TryResolve<T>(id);
    if (!found) ThrowMissing(typeid(T), id);
    return *found;
  }

  /// Calls `target.Inject` with every parameter resolved. Throws `DiError` naming the target,
  /// and for each parameter that failed its type and identifier; `Inject` is then not called.
  template <typename T>
  void Inject(T& target) const {
    static_assert(detail::HasInject<T>,
                  "the type needs exactly one public, non-template `void Inject(...)` (not overloaded)");
    detail::InjectInto(*this, target, &T::Inject);
  }

  /// Injects a component through the injector registered for its exact type; components of
  /// types not in the table have nothing to receive and are left alone.
  void InjectComponent(Component& component) override;

  void Install(IInstaller& installer);
  /// Runs every installer component of the scene, active or not, in tree order (roots in
  /// order, an object's components before its children).
  void RunInstallers(Scene& scene);
  /// Fills the pools made so far; pools made later fill at once.
  void Build();
  bool Built() const { return _built; }
  /// Everything a scene needs before `StartScene`: its installers, this context as its
  /// injector, then the pools filled (their copies injected as they are made).
  void BuildFor(Scene& scene);

 private:
  friend detail::Found detail::LookupBinding(const Context&, std::type_index, std::string_view);

  struct Entry {
    std::type_index type;
    std::string id;
    void* instance;
  };

  void AddEntry(std::type_index type, void* instance);
  void AddPool(MemoryPoolBase& pool);
  [[noreturn]] void ThrowMissing(std::type_index type, std::string_view id) const;
  [[noreturn]] void ThrowAmbiguous(std::type_index type, std::string_view id,
                                   const detail::Found& found) const;

  std::string _name;
  Context* _parent = nullptr;
  const InjectorTable* _injectors;
  std::vector<Entry> _entries;
  std::vector<std::shared_ptr<void>> _owned;
  std::vector<MemoryPoolBase*> _pools;
  bool _built = false;
};

}  // namespace bw::di
