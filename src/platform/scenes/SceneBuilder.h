#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Json.h"

namespace bw {

class SceneLoader;
struct ComponentTypeInfo;

/// One load of a scene or prefab file, used by `SceneLoader` only. It works in two passes:
/// first the whole tree is built (objects, prefab expansions, overrides, components created),
/// remembering for each component field the last value any file gave it; then every field is
/// read once, when every object a reference may name exists. A field is therefore never read
/// twice, and an override replaces a value before anything points into it.
class SceneBuilder {
 public:
  explicit SceneBuilder(SceneLoader& loader);
  ~SceneBuilder();
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  std::vector<std::unique_ptr<GameObject>> BuildScene(const Json& doc, const std::string& file);
  std::unique_ptr<GameObject> BuildPrefab(const std::string& name);

 private:
  /// Where descriptions come from: the file, who used it (for prefabs) and the scope in which
  /// its references are looked up.
  struct Origin {
    std::string file;
    std::string usedBy;
    const FieldReader::Scope* scope = nullptr;
  };
  struct Assignment {
    const Json* value;
    const Origin* origin;
    std::string path;
  };
  struct PendingComponent {
    Component* component;
    const ComponentTypeInfo* type;
    std::vector<std::optional<Assignment>> fields;
    /// Where the component was first described, for a required field no file sets.
    const Origin* origin;
    std::string path;
  };
  enum class Keys { Object, Override };

  /// `position` is the description's place in its list, which names it in messages when it has
  /// no name.
  std::unique_ptr<GameObject> Build(const Json& desc, const Origin& origin, const std::string& parentPath,
                                    std::size_t position, const std::string* defaultName);
  /// Builds the tree of prefab `name`, as used from `at`.
  std::unique_ptr<GameObject> ExpandPrefab(const std::string& name, const FieldReader& at,
                                           std::string usedBy);
  void Apply(const Json& desc, GameObject& object, const Origin& origin, const std::string& path, Keys keys);
  void ApplyComponents(const Json& components, GameObject& object, const Origin& origin,
                       const std::string& path);
  void ApplyComponent(const std::string& typeName, const Json& fields, GameObject& object, int occurrence,
                      const Origin& origin, const std::string& entryPath);
  void ApplyOverrides(const Json& overrides, GameObject& object, const Origin& origin,
                      const std::string& path);
  void ReadFields();

  FieldReader Reader(const Origin& origin, std::string path) const;
  Origin& AddOrigin(Origin origin);

  SceneLoader& _loader;
  std::deque<Origin> _origins;
  std::vector<std::unique_ptr<FieldReader::Scope>> _scopes;
  std::vector<std::shared_ptr<const Json>> _documents;
  std::vector<PendingComponent> _pending;
  std::unordered_map<const Component*, std::size_t> _pendingIndex;
  std::vector<std::string> _prefabStack;
  int _depth = 0;
  std::size_t _objectCount = 0;
};

}  // namespace bw
