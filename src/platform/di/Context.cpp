/*
 * Keeps bindings as a flat list of entries and resolves them by walking from a context up through
 * its parents. BuildFor sets the order for a scene: installers add bindings, the context becomes
 * the scene's injector, and then the pools fill. Components reach their Inject through the
 * injector table, which a child context shares with its parent. Failed lookups end in a DiError
 * that names the context and the parameter.
 */
#include "platform/di/Context.h"

#include "platform/core/Quoted.h"
#include "platform/di/IInstaller.h"
#include "platform/di/InjectorTable.h"

namespace bw::di {

Context::Context(std::string name, const InjectorTable& injectors)
    : _name(std::move(name)), _injectors(&injectors) {}

Context::Context(std::string name, Context& parent)
    : _name(std::move(name)), _parent(&parent), _injectors(parent._injectors) {}

Context::~Context() {
  // What was made last may lean on what was made first (a factory on its pool).
  while (!_owned.empty()) _owned.pop_back();
}

// Works on the index range [_first, _last), which stays valid when _entries reallocates. Binding
// an object with two interfaces covers three entries, and all three get the id.
Context::Binding& Context::Binding::WithId(std::string id) {
  for (std::size_t i = _first; i < _last; ++i) _context->_entries[i].id = id;
  return *this;
}

void Context::AddEntry(std::type_index type, void* instance) {
  _entries.push_back(Entry{type, {}, instance});
}

// Before the build a pool is only recorded, because its copies could need bindings that are not
// there yet.
void Context::AddPool(MemoryPoolBase& pool) {
  _pools.push_back(&pool);
  if (_built) pool.Fill();
}

void Context::ThrowMissing(std::type_index type, std::string_view id) const {
  throw DiError("Context \"" + _name + "\": nothing bound for " + detail::DescribeParam(type, id) +
                " (looked in " + detail::SearchPath(*this) + ")");
}

// Names the context that holds the competing bindings, which may be a parent of the one that was
// asked.
void Context::ThrowAmbiguous(std::type_index type, std::string_view id, const detail::Found& found) const {
  throw DiError("Context \"" + found.where->_name + "\": " + std::to_string(found.matches) +
                " different bindings for " + detail::DescribeParam(type, id) + " where one was asked for");
}

// typeid gives the component's dynamic type, so an injector registered for a base class is not
// found for a derived one.
void Context::InjectComponent(Component& component) {
  if (InjectorTable::Injector injector = _injectors->Find(typeid(component))) injector(*this, component);
}

void Context::Install(IInstaller& installer) { installer.InstallBindings(*this); }

namespace {
void CollectInstallers(GameObject& object, std::vector<IInstaller*>& out) {
  object.GetComponents(out);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectInstallers(*object.Child(i), out);
}
}  // namespace

void Context::RunInstallers(Scene& scene) {
  // Gathered first: an installer that adds objects must not change which installers run.
  std::vector<IInstaller*> installers;
  for (std::size_t i = 0; i < scene.RootCount(); ++i) CollectInstallers(*scene.Root(i), installers);
  for (IInstaller* installer : installers) Install(*installer);
}

void Context::Build() {
  _built = true;
  // Goes by index because filling a pool can lead to AddPool, and growth of the vector would
  // invalidate iterators.
  for (std::size_t i = 0; i < _pools.size(); ++i) _pools[i]->Fill();
}

void Context::BuildFor(Scene& scene) {
  RunInstallers(scene);
  // Must come before Build, or the copies made while filling would find no injector.
  scene.SetInjector(this);
  Build();
}

namespace detail {

// The nearest context with a match ends the search, so a child's binding hides its parent's, and
// two different instances in the child are ambiguous even if the parent has just one. An empty id
// matches only entries bound without an id.
Found LookupBinding(const Context& context, std::type_index type, std::string_view id) {
  for (const Context* c = &context; c; c = c->_parent) {
    Found found;
    const auto& entries = c->_entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].type != type || entries[i].id != id) continue;
      // One object bound twice under one key (as itself and through an interface list) is
      // still one answer.
      bool seen = false;
      for (std::size_t j = 0; j < i && !seen; ++j) {
        seen = entries[j].type == type && entries[j].id == id && entries[j].instance == entries[i].instance;
      }
      if (seen) continue;
      // Counts distinct instances but keeps the first: one object bound twice gives 1, two objects
      // give 2, on which TryResolve throws.
      if (found.matches++ == 0) found.instance = entries[i].instance;
    }
    if (found.matches > 0) {
      found.where = c;
      return found;
    }
  }
  return {};
}

std::string SearchPath(const Context& context) {
  std::string path;
  for (const Context* c = &context; c; c = c->Parent()) {
    if (!path.empty()) path += ", then ";
    path += Quoted(c->Name());
  }
  return path;
}

const std::string& ContextName(const Context& context) { return context.Name(); }

std::string DescribeParam(std::type_index type, std::string_view id) {
  std::string text = TypeName(type);
  if (!id.empty()) text += " with id \"" + std::string(id) + "\"";
  return text;
}

}  // namespace detail

}  // namespace bw::di
