/*
 * Builds object trees from scene and prefab JSON in two passes. The first (`Build`, `Apply` and
 * `ExpandPrefab`, calling one another) creates objects and components but only notes which JSON
 * value a component field gets. `ReadFields` then reads the noted values, when the objects a field
 * may name by path exist. A note keeps the origin of its value, so a path is looked up in the file
 * that wrote it. Prefab values are noted first, and the instance's later ones replace them.
 * Origins, scopes and prefab documents are kept in members because the notes depend on them.
 */
#include "platform/scenes/SceneBuilder.h"

#include <algorithm>
#include <initializer_list>
#include <map>

#include "platform/core/Quoted.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTraits.h"
#include "platform/scene/ObjectBlueprint.h"
#include "platform/scene/SceneLoadError.h"
#include "platform/scenes/SceneLoader.h"

namespace bw {

namespace {

// Bounds that no real scene comes near; past them a file is broken or hostile, and the load
// stops with a message instead of exhausting the stack or the memory.
constexpr int kDeepest = 64;
constexpr std::size_t kMostObjects = 20000;

std::string Join(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

// The names of a tree as they stood when its file finished describing it: a prefab's own
// references keep working when the scene using it renames its objects.
struct NameNode {
  std::string name;
  GameObject* object = nullptr;
  std::vector<NameNode> children;

  static NameNode Of(GameObject& object) {
    NameNode node{object.Name(), &object, {}};
    node.children.reserve(object.ChildCount());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) node.children.push_back(Of(*object.Child(i)));
    return node;
  }
};

// Walks `path` down from the children of `top`; ambiguity is an error, not a silent first match.
GameObject* Walk(const NameNode& top, std::string_view path, std::string& problem, const std::string& where) {
  const NameNode* node = &top;
  std::string walked;
  std::size_t start = 0;
  // One round per part: for "Canvas/PausePanel" the first finds "Canvas" and moves `start` to 7,
  // the second sees no further slash and returns its match.
  while (true) {
    std::size_t slash = path.find('/', start);
    std::string_view part =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    const NameNode* match = nullptr;
    int count = 0;
    for (const NameNode& child : node->children) {
      if (child.name != part) continue;
      if (!match) match = &child;
      ++count;
    }
    std::string here = walked.empty() ? std::string(part) : walked + "/" + std::string(part);
    if (count == 0) {
      problem = "no object \"" + std::string(path) + "\" in " + where;
      if (!walked.empty()) problem += " (\"" + walked + "\" has no child \"" + std::string(part) + "\")";
      return nullptr;
    }
    if (count > 1) {
      problem = Quoted(here) + " names " + std::to_string(count) + " objects in " + where +
                "; give them different names";
      return nullptr;
    }
    if (slash == std::string_view::npos) return match->object;
    node = match;
    walked = here;
    start = slash + 1;
  }
}

// Looks up paths for the fields of a scene file. `_top` has no object of its own; it only holds
// the roots, so the first part of a path names a root.
class SceneScope : public FieldReader::Scope {
 public:
  explicit SceneScope(const std::vector<std::unique_ptr<GameObject>>& roots) {
    for (auto& root : roots) _top.children.push_back(NameNode::Of(*root));
  }
  GameObject* Resolve(std::string_view path, std::string& problem) const override {
    return Walk(_top, path, problem, "the scene");
  }

 private:
  NameNode _top;
};

// Looks up paths for the fields of a prefab file. It is created before the prefab's tree, since
// the origin needs its address, and has no tree to search until `Snapshot` has run.
class PrefabScope : public FieldReader::Scope {
 public:
  explicit PrefabScope(std::string prefab) : _prefab(std::move(prefab)) {}
  void Snapshot(GameObject& root) { _root = NameNode::Of(root); }
  GameObject* Resolve(std::string_view path, std::string& problem) const override {
    if (path == "." || path.empty()) return _root.object;
    return Walk(_root, path, problem,
                "prefab " + _prefab + " (paths start below its root; \".\" is the root)");
  }

 private:
  std::string _prefab;
  NameNode _root;
};

void CheckKeys(const Json& desc, const FieldReader& at, std::initializer_list<std::string_view> allowed) {
  for (const auto& [key, value] : desc.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    std::string list;
    for (std::string_view name : allowed) list += (list.empty() ? "" : ", ") + std::string(name);
    at.Fail("unknown key \"" + key + "\" (an object here has " + list + ")");
  }
}

bool ValidAssetName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  std::size_t start = 0;
  // `<=` gives a trailing slash its round: in "Ball/" `start` reaches 5, the size, and the empty
  // last part is refused.
  while (start <= name.size()) {
    std::size_t slash = name.find('/', start);
    std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

std::string Stem(const std::string& name) {
  std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

SceneBuilder::SceneBuilder(SceneLoader& loader) : _loader(loader) {}
SceneBuilder::~SceneBuilder() = default;

// Callers and noted assignments keep pointers to the returned entry while further origins are
// added, so `_origins` must be a container that leaves its elements in place when it grows.
SceneBuilder::Origin& SceneBuilder::AddOrigin(Origin origin) {
  _origins.push_back(std::move(origin));
  return _origins.back();
}

FieldReader SceneBuilder::Reader(const Origin& origin, std::string path) const {
  return FieldReader(_loader, origin.scope, origin.file, std::move(path), origin.usedBy);
}

std::vector<std::unique_ptr<GameObject>> SceneBuilder::BuildScene(const Json& doc, const std::string& file) {
  Origin& origin = AddOrigin(Origin{file, {}, nullptr});
  FieldReader top = Reader(origin, "");
  if (!doc.is_object()) top.Expected("a scene {\"objects\": [...]}", doc);
  CheckKeys(doc, top, {"objects"});
  std::vector<std::unique_ptr<GameObject>> roots;
  if (doc.contains("objects")) {
    const Json& objects = doc["objects"];
    if (!objects.is_array()) top.At("objects").Expected("a list of objects [...]", objects);
    for (std::size_t i = 0; i < objects.size(); ++i)
      roots.push_back(Build(objects[i], origin, "objects", i, nullptr));
  }
  // The scope can be made only now, as it copies the names of the finished tree. Notes hold a
  // pointer to this origin, so setting its scope here reaches the ones already taken.
  auto scope = std::make_unique<SceneScope>(roots);
  origin.scope = scope.get();
  _scopes.push_back(std::move(scope));
  ReadFields();
  return roots;
}

// A prefab loaded by itself goes through the same two passes; `ExpandPrefab` sets up its scope, so
// the fields can be read at once.
std::unique_ptr<GameObject> SceneBuilder::BuildPrefab(const std::string& name) {
  FieldReader at(_loader, nullptr, "assets/prefabs/" + name + ".json", "");
  std::unique_ptr<GameObject> root = ExpandPrefab(name, at, {});
  ReadFields();
  return root;
}

// Builds a fresh tree on each use, with its own origin and scope, so that two instances of a
// prefab resolve their paths among their own objects.
std::unique_ptr<GameObject> SceneBuilder::ExpandPrefab(const std::string& name, const FieldReader& at,
                                                       std::string usedBy) {
  if (!ValidAssetName(name))
    at.Fail("bad prefab name \"" + name + "\" (a name like \"Ball\" or \"Pieces/Rect\")");
  // `_prefabStack` holds the prefabs being expanded at this moment, outermost first. If A contains
  // B and B contains A, the second A is found and the chain reads A -> B -> A. Using one prefab
  // twice side by side is allowed, as the first is popped by then.
  if (std::find(_prefabStack.begin(), _prefabStack.end(), name) != _prefabStack.end()) {
    std::string chain;
    for (const std::string& p : _prefabStack) chain += p + " -> ";
    at.Fail("prefab " + name + " contains itself: " + chain + name);
  }
  std::string relative = "prefabs/" + name + ".json";
  std::string file = "assets/" + relative;
  std::shared_ptr<const Json> doc = _loader.Document(relative, true, usedBy);
  if (!doc) at.Fail("no prefab " + name + " (" + file + " does not exist)");
  // Notes point at values inside this document, so it must stay alive until `ReadFields` is done.
  _documents.push_back(doc);

  auto scope = std::make_unique<PrefabScope>(name);
  PrefabScope& prefabScope = *scope;
  _scopes.push_back(std::move(scope));
  const Origin& origin = AddOrigin(Origin{file, std::move(usedBy), &prefabScope});

  _prefabStack.push_back(name);
  std::string stem = Stem(name);
  std::unique_ptr<GameObject> root = Build(*doc, origin, "", 0, &stem);
  _prefabStack.pop_back();
  // The order matters: `Build` applies the instance's name, overrides and children after this, so
  // the snapshot has just the prefab's own names and objects.
  prefabScope.Snapshot(*root);
  return root;
}

// Creates the object or expands the prefab it names, then lets `Apply` put the entry's own keys on
// top and add the children. `position` stands in for a missing name in messages; `defaultName` is
// given for a prefab's root only.
std::unique_ptr<GameObject> SceneBuilder::Build(const Json& desc, const Origin& origin,
                                                const std::string& parentPath, std::size_t position,
                                                const std::string* defaultName) {
  if (!desc.is_object()) {
    Reader(origin, defaultName ? Join(parentPath, *defaultName) : Join(parentPath, std::to_string(position)))
        .Expected("an object {\"name\": ..., \"components\": {...}}", desc);
  }
  // The name messages use: the file's own, else the prefab root's default, else the prefab's.
  const bool named = desc.contains("name") && desc["name"].is_string();
  std::string shownName = std::to_string(position);
  if (named) {
    shownName = desc["name"].get<std::string>();
  } else if (defaultName) {
    shownName = *defaultName;
  } else if (desc.contains("prefab") && desc["prefab"].is_string()) {
    shownName = Stem(desc["prefab"].get<std::string>());
  }
  std::string path = Join(parentPath, shownName);
  FieldReader at = Reader(origin, path);
  CheckKeys(desc, at,
            {"name", "tag", "active", "position", "rotation", "scale", "components", "children", "prefab",
             "overrides"});

  // A prefab instance counts twice, for the entry that names it and for the prefab's own root,
  // both in depth and in objects.
  if (++_depth > kDeepest)
    at.Fail("objects and prefabs nest more than " + std::to_string(kDeepest) + " deep");
  if (++_objectCount > kMostObjects)
    at.Fail("more than " + std::to_string(kMostObjects) + " objects in one load");
  struct DepthGuard {
    int& depth;
    ~DepthGuard() { --depth; }
  } guard{_depth};
  std::unique_ptr<GameObject> object;
  std::string prefab;
  if (desc.contains("prefab")) {
    FieldReader prefabAt = at.At("prefab");
    if (!desc["prefab"].is_string()) prefabAt.Expected("a prefab name", desc["prefab"]);
    prefab = desc["prefab"].get<std::string>();
    std::string usedBy = origin.file + ": " + path;
    if (!origin.usedBy.empty()) usedBy += ", used by " + origin.usedBy;
    object = ExpandPrefab(prefab, prefabAt, std::move(usedBy));
    // A prefab file whose root is itself a nameless instance takes its own file's name: "Big"
    // naming prefab "Ball" gives a root called "Big".
    if (!named && defaultName) object->SetName(*defaultName);
    if (!named && !defaultName) path = Join(parentPath, object->Name());
  } else {
    if (desc.contains("overrides"))
      at.At("overrides").Fail("overrides change a prefab's objects; this object names no prefab");
    if (!desc.contains("name") && !defaultName) at.Fail("an object needs a \"name\"");
    object = std::make_unique<GameObject>(shownName);
  }
  Apply(desc, *object, origin, path, Keys::Object);
  // An instance gets a blueprint here for the second time, after the inner `Build`: this one tells
  // the file and place that use the prefab, and the prefab's name.
  object->SetBlueprint(std::make_shared<ObjectBlueprint>(ObjectBlueprint{origin.file, path, prefab}));
  return object;
}

// Puts the given keys on an object that may already have values from a prefab; absent keys change
// nothing. For `Keys::Object` the keys were checked in `Build`; an override has its own list,
// without `prefab` and `overrides`.
void SceneBuilder::Apply(const Json& desc, GameObject& object, const Origin& origin, const std::string& path,
                         Keys keys) {
  FieldReader at = Reader(origin, path);
  if (keys == Keys::Override) {
    if (!desc.is_object()) at.Expected("an object {\"active\": ..., \"components\": {...}}", desc);
    CheckKeys(desc, at, {"name", "tag", "active", "position", "rotation", "scale", "components", "children"});
  }
  if (desc.contains("name")) {
    std::string name;
    FieldTraits<std::string>::Read(desc["name"], name, at.At("name"));
    if (name.empty() || name.find('/') != std::string::npos)
      at.At("name").Fail("a name is not empty and has no '/'");
    object.SetName(std::move(name));
  }
  if (desc.contains("tag")) {
    std::string tag;
    FieldTraits<std::string>::Read(desc["tag"], tag, at.At("tag"));
    object.SetTag(std::move(tag));
  }
  if (desc.contains("active")) {
    bool active = true;
    FieldTraits<bool>::Read(desc["active"], active, at.At("active"));
    object.SetActive(active);
  }
  Transform& transform = object.GetTransform();
  // Starts from the present pose, so that an instance giving just a position keeps the prefab's
  // rotation and scale.
  Vec2 position = transform.LocalPosition();
  float rotation = transform.LocalRotation();
  Vec2 scale = transform.LocalScale();
  if (desc.contains("position")) FieldTraits<Vec2>::Read(desc["position"], position, at.At("position"));
  if (desc.contains("rotation")) FieldTraits<float>::Read(desc["rotation"], rotation, at.At("rotation"));
  if (desc.contains("scale")) {
    const Json& value = desc["scale"];
    if (value.is_number()) {
      float uniform = 1.0f;
      FieldTraits<float>::Read(value, uniform, at.At("scale"));
      scale = {uniform, uniform};
    } else {
      FieldTraits<Vec2>::Read(value, scale, at.At("scale"));
    }
  }
  transform.SetLocalPose(position, rotation, scale);

  if (desc.contains("components")) ApplyComponents(desc["components"], object, origin, path);
  // Overrides come before children, so their paths are searched among the prefab's objects alone;
  // an added child of the same name cannot make one ambiguous.
  if (desc.contains("overrides")) ApplyOverrides(desc["overrides"], object, origin, path);
  if (desc.contains("children")) {
    const Json& children = desc["children"];
    if (!children.is_array()) at.At("children").Expected("a list of objects [...]", children);
    for (std::size_t i = 0; i < children.size(); ++i)
      object.AdoptChild(Build(children[i], origin, path, i, nullptr));
  }
}

void SceneBuilder::ApplyComponents(const Json& components, GameObject& object, const Origin& origin,
                                   const std::string& path) {
  FieldReader at = Reader(origin, path).At("components");
  // The n-th mention of a type on an object means its n-th component of that type: an instance
  // changes the prefab's components in place and adds the ones beyond.
  std::map<std::string, int> seen;
  if (components.is_object()) {
    for (const auto& [type, fields] : components.items()) {
      ApplyComponent(type, fields, object, seen[type]++, origin, Join(at.Path(), type));
    }
  } else if (components.is_array()) {
    for (std::size_t i = 0; i < components.size(); ++i) {
      const Json& entry = components[i];
      FieldReader entryAt = at.At(std::to_string(i));
      if (!entry.is_object() || entry.size() != 1) {
        entryAt.Expected("a component {\"TypeName\": {fields}}", entry);
      }
      const auto& type = entry.begin().key();
      ApplyComponent(type, entry.begin().value(), object, seen[type]++, origin, Join(entryAt.Path(), type));
    }
  } else {
    at.Expected("components {\"TypeName\": {fields}, ...} or a list [{\"TypeName\": {fields}}, ...]",
                components);
  }
}

void SceneBuilder::ApplyComponent(const std::string& typeName, const Json& fields, GameObject& object,
                                  int occurrence, const Origin& origin, const std::string& entryPath) {
  FieldReader at = Reader(origin, entryPath);
  const ComponentTypeInfo* type = _loader.Registry().Find(typeName);
  if (!type) at.Fail("unknown component " + typeName);
  if (!fields.is_object() && !fields.is_null())
    at.Expected("the component's fields {\"field\": value, ...}", fields);

  Component* component = nullptr;
  int index = 0;
  // Looks for the component of exactly this type with number `occurrence`. With one on the object,
  // occurrence 0 finds it and occurrence 1 finds none, so a second is created below.
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* c = object.ComponentAt(i);
    if (std::type_index(typeid(*c)) != type->type) continue;
    if (index++ == occurrence) {
      component = c;
      break;
    }
  }
  if (!component) {
    std::unique_ptr<Component> made = type->create();
    component = made.get();
    object.AttachComponent(std::move(made));
    // The entry has one slot per field of the type, empty until a file assigns it; the index lets
    // later mentions of the component find the same slots.
    _pendingIndex[component] = _pending.size();
    _pending.push_back(PendingComponent{component, type,
                                        std::vector<std::optional<Assignment>>(type->fields.All().size()),
                                        &origin, entryPath});
  }
  // `at` throws for a component without an entry: one found on the object must have been made by
  // this function since the notes were last cleared.
  PendingComponent& pending = _pending[_pendingIndex.at(component)];
  if (fields.is_null()) return;

  for (const auto& [key, value] : fields.items()) {
    FieldReader fieldAt = at.At(key);
    const FieldInfo* field = type->fields.Find(key);
    // `enabled` is applied at once and not noted; a type with a field of that name gets the value
    // as an ordinary field.
    if (!field && key == "enabled") {
      bool enabled = true;
      FieldTraits<bool>::Read(value, enabled, fieldAt);
      component->SetEnabled(enabled);
      continue;
    }
    if (!field)
      fieldAt.Fail("unknown field " + key + " of " + typeName + " (it has " + type->fields.Names() + ")");
    // Replaces an earlier note for the field. With 5 from the prefab and 8 from the instance, only
    // the 8 is read, with the instance's file as its origin.
    pending.fields[type->fields.IndexOf(*field)] = Assignment{&value, &origin, fieldAt.Path()};
  }
}

void SceneBuilder::ApplyOverrides(const Json& overrides, GameObject& object, const Origin& origin,
                                  const std::string& path) {
  FieldReader at = Reader(origin, path).At("overrides");
  if (!overrides.is_object()) at.Expected("overrides {\"Child/Path\": {...}, ...}", overrides);
  // Every target is found before any is changed, so a renaming override cannot hide another.
  NameNode tree = NameNode::Of(object);
  std::vector<std::pair<GameObject*, const Json*>> targets;
  for (const auto& [childPath, desc] : overrides.items()) {
    std::string problem;
    GameObject* target = Walk(tree, childPath, problem, "this prefab instance");
    if (!target) at.At(childPath).Fail(problem);
    targets.emplace_back(target, &desc);
  }
  std::size_t i = 0;
  // Goes over the same JSON object in the same order as the loop above, so item `i` belongs to
  // `targets[i]`.
  for (const auto& item : overrides.items()) {
    Apply(*targets[i].second, *targets[i].first, origin, Join(at.Path(), item.key()), Keys::Override);
    ++i;
  }
}

// Must run after the last scope is set, as reading a field may look up a path.
void SceneBuilder::ReadFields() {
  for (const PendingComponent& pending : _pending) {
    void* owner = pending.type->ownerOf(*pending.component);
    const auto& fields = pending.type->fields.All();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const std::optional<Assignment>& assignment = pending.fields[i];
      if (!assignment) continue;
      fields[i].read(owner, *assignment->value, Reader(*assignment->origin, assignment->path));
    }
    // Required fields are those with an `isSet` test, checked once all of the component's values
    // are read. An assigned field that is still unset is reported where its value stands, an
    // unassigned one under the entry that created the component.
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (!fields[i].isSet || fields[i].isSet(owner)) continue;
      const std::optional<Assignment>& assignment = pending.fields[i];
      FieldReader at = assignment ? Reader(*assignment->origin, assignment->path)
                                  : Reader(*pending.origin, pending.path).At(fields[i].name);
      at.Fail(std::string(assignment ? "must name an object" : "missing") + ": a " + pending.type->name +
              " cannot work without its " + fields[i].name);
    }
  }
  // Clears the notes, so a further build starts empty and no pointer into the caller's document
  // remains.
  _pending.clear();
  _pendingIndex.clear();
}

}  // namespace bw
