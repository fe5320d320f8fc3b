/*
 * Finds JSON documents, parses them and gives each scene or prefab load a SceneBuilder of its own.
 * Document is the common lookup: scene loads ask it not to keep the result, while OpenAsset has it
 * kept in _documents for later uses. Missing, unreadable and malformed files surface as errors
 * that carry the file's name and, for assets, the place that used them.
 */
#include "platform/scenes/SceneLoader.h"

#include "platform/backend/AssetFiles.h"
#include "platform/core/Quoted.h"
#include "platform/scene/SceneLoadError.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/storage/JsonFile.h"

namespace bw {

Json ParseJsonDocument(std::string_view text, const std::string& file, const std::string& usedBy) {
  try {
    return ParseJsonText<Json>(text, file);
  } catch (const DataFileError& e) {
    // Rethrown with usedBy added, which the parser does not know, so the message can also name the
    // place that pulled the file in.
    throw SceneLoadError(file, e.Path(), e.Detail(), usedBy);
  }
}

SceneLoader::SceneLoader(const ComponentRegistry& registry, std::filesystem::path assetsDirectory)
    : _registry(registry), _assetsDirectory(std::move(assetsDirectory)) {}

SceneLoader::~SceneLoader() = default;

std::string SceneLoader::ScenePath(std::string_view name) {
  return "assets/scenes/" + std::string(name) + ".json";
}

void SceneLoader::AddFile(std::string relativePath, std::string text) {
  // The kept copy has to go because Document looks there first and would go on returning the old
  // contents. It is erased before relativePath is moved from.
  _documents.erase(relativePath);
  _memoryFiles[std::move(relativePath)] = std::move(text);
}

std::shared_ptr<const Json> SceneLoader::Document(const std::string& relativePath, bool keep,
                                                  const std::string& usedBy) const {
  // Lookup order is kept copy, then memory file, then disk.
  auto kept = _documents.find(relativePath);
  if (kept != _documents.end()) return kept->second;

  std::string text;
  auto memory = _memoryFiles.find(relativePath);
  if (memory != _memoryFiles.end()) {
    text = memory->second;
  } else {
    AssetFiles assets(_assetsDirectory);
    // Null means only that the file does not exist, which lets each caller word its own message; a
    // file that exists but cannot be read throws instead.
    if (!assets.Has(relativePath)) return nullptr;
    std::string error;
    auto contents = assets.Read(relativePath, &error);
    if (!contents) throw SceneLoadError("assets/" + relativePath, "", error, usedBy);
    text = std::move(*contents);
  }
  auto doc = std::make_shared<const Json>(ParseJsonDocument(text, "assets/" + relativePath, usedBy));
  // Reached only after a successful parse, so a malformed file is never kept and is parsed again
  // on the next request.
  if (keep) _documents[relativePath] = doc;
  return doc;
}

std::unique_ptr<Scene> SceneLoader::BuildScene(const Json& doc, std::string_view name, int buildIndex,
                                               const std::string& file) {
  SceneBuilder builder(*this);
  std::vector<std::unique_ptr<GameObject>> roots = builder.BuildScene(doc, file);
  // The scene is created only once the builder has returned every root, so a load that throws
  // leaves no half-filled scene.
  auto scene = std::make_unique<Scene>(std::string(name), buildIndex);
  for (auto& root : roots) scene->Adopt(std::move(root));
  return scene;
}

std::unique_ptr<Scene> SceneLoader::LoadScene(std::string_view name, int buildIndex) {
  // Names come from the command line and from replays: a scene is a file of the scenes folder.
  if (!IsPlainName(name)) throw SceneLoadError("assets/scenes", "", Quoted(name) + " is not a scene's name");
  std::string relative = "scenes/" + std::string(name) + ".json";
  // Two forms of one path: for "Main", scenes/Main.json is looked up and assets/scenes/Main.json
  // appears in messages.
  std::string file = ScenePath(name);
  // Scenes are read afresh each time: a reload after an edit sees the edit.
  std::shared_ptr<const Json> doc = Document(relative, false, {});
  if (!doc) throw SceneLoadError(file, "", "no such scene file");
  return BuildScene(*doc, name, buildIndex, file);
}

std::unique_ptr<Scene> SceneLoader::ParseScene(std::string_view text, std::string_view name, int buildIndex,
                                               std::string file) {
  Json doc = ParseJsonDocument(text, file);
  return BuildScene(doc, name, buildIndex, file);
}

std::unique_ptr<GameObject> SceneLoader::LoadPrefab(std::string_view name) {
  SceneBuilder builder(*this);
  return builder.BuildPrefab(std::string(name));
}

const Json& SceneLoader::OpenAsset(const std::string& relativePath, const FieldReader& at) const {
  // Builds the chain of use for messages: file "a.json", path "Ball" and user "b.json" give
  // "a.json: Ball, used by b.json".
  std::string usedBy = at.File() + (at.Path().empty() ? "" : ": " + at.Path());
  if (!at.UsedBy().empty()) usedBy += ", used by " + at.UsedBy();
  std::shared_ptr<const Json> doc = Document(relativePath, true, usedBy);
  if (!doc) at.Fail("no asset file assets/" + relativePath);
  // The dereference relies on Fail not returning. The reference outlives the local pointer because
  // _documents holds the document too, until AddFile replaces that path.
  return *doc;
}

std::string SceneLoader::ComponentName(std::type_index type) const {
  const ComponentTypeInfo* info = _registry.Find(type);
  return info ? info->name : std::string();
}

// The lookup is by the exact type given to Provide, so a service provided as a derived class is
// not found under its base.
void* SceneLoader::FindService(std::type_index type) const {
  auto it = _services.find(type);
  return it == _services.end() ? nullptr : it->second;
}

}  // namespace bw
