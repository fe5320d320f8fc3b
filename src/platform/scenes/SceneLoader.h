#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/Json.h"
#include "platform/scene/Scene.h"

namespace bw {

/// Builds scenes and prefab trees from the JSON files under the assets folder
/// (`scenes/<Name>.json`, `prefabs/<Name>.json`; the format is described in assets/README.md).
/// Every problem is a `SceneLoadError` naming file, object and field; a failed load builds
/// nothing and changes nothing that exists. Prefab and asset files are read once and kept.
class SceneLoader : private FieldReader::Host {
 public:
  SceneLoader(const ComponentRegistry& registry, std::filesystem::path assetsDirectory);
  ~SceneLoader() override;
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  /// Builds `scenes/<name>.json` into a new, dormant scene (not attached to any engine, not
  /// started).
  std::unique_ptr<Scene> LoadScene(std::string_view name, int buildIndex = -1);
  /// Builds a scene from JSON text; `file` is the name its messages use.
  std::unique_ptr<Scene> ParseScene(std::string_view text, std::string_view name, int buildIndex = -1,
                                    std::string file = "(scene text)");
  /// Builds a detached copy of `prefabs/<name>.json` (the template a pool copies, say).
  std::unique_ptr<GameObject> LoadPrefab(std::string_view name);

  /// Serves a file from memory instead of the disk, by its path in the assets folder
  /// ("prefabs/Ball.json"): tests and tools use it. Replaces any kept copy of that file.
  void AddFile(std::string relativePath, std::string text);

  /// Makes a service available to field readers (`FieldReader::Service<S>()`): the render
  /// module's sprite cache, say. The service must outlive the loader's loads.
  template <typename S>
  void Provide(S& service) {
    _services[std::type_index(typeid(S))] = &service;
  }

  const ComponentRegistry& Registry() const { return _registry; }
  std::filesystem::path AssetsDirectory() const override { return _assetsDirectory; }

  /// "assets/scenes/<name>.json": the scene's file as messages name it.
  static std::string ScenePath(std::string_view name);

 private:
  friend class SceneBuilder;

  /// The parsed file at `relativePath`, kept. Throws a `SceneLoadError` when it is missing or
  /// malformed.
  /// The parsed file at `relativePath` (kept when `keep`), or null when there is no such file.
  /// Throws a `SceneLoadError` naming the file when it is malformed.
  std::shared_ptr<const Json> Document(const std::string& relativePath, bool keep,
                                       const std::string& usedBy) const;
  std::unique_ptr<Scene> BuildScene(const Json& doc, std::string_view name, int buildIndex,
                                    const std::string& file);

  // FieldReader::Host
  const Json& OpenAsset(const std::string& relativePath, const FieldReader& at) const override;
  std::string ComponentName(std::type_index type) const override;
  void* FindService(std::type_index type) const override;

  const ComponentRegistry& _registry;
  std::filesystem::path _assetsDirectory;
  std::map<std::string, std::string> _memoryFiles;
  mutable std::map<std::string, std::shared_ptr<const Json>> _documents;
  std::unordered_map<std::type_index, void*> _services;
};

/// Parses JSON text, turning a syntax error into a `SceneLoadError` that names `file` and gives
/// line and column.
Json ParseJsonDocument(std::string_view text, const std::string& file, const std::string& usedBy = {});

}  // namespace bw
