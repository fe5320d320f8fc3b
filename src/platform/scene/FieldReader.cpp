/*
 * Carries the place of a value through nested reads and turns problems there into load errors or
 * log lines. Each step into a list or record makes a new reader with a longer path, and opening an
 * asset starts a fresh path in that file while remembering who used it. Object references go to
 * the scope; files, names and services come from the host.
 */
#include "platform/scene/FieldReader.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneLoadError.h"
#include "platform/scene/TypeName.h"
#include "platform/storage/JsonFile.h"

namespace bw {

namespace {
// Files are named the way the designer sees them in the project: "assets/...".
constexpr std::string_view kAssetsPrefix = "assets/";
}  // namespace

FieldReader::FieldReader(const Host& host, const Scope* scope, std::string file, std::string path,
                         std::string usedBy)
    : _host(&host),
      _scope(scope),
      _file(std::move(file)),
      _path(std::move(path)),
      _usedBy(std::move(usedBy)) {}

FieldReader FieldReader::At(std::string_view segment) const {
  // The first segment gets no slash: "items" and then "3" give "items/3".
  std::string path = _path.empty() ? std::string(segment) : _path + "/" + std::string(segment);
  return FieldReader(*_host, _scope, _file, std::move(path), _usedBy);
}

void FieldReader::Fail(std::string_view detail) const {
  throw SceneLoadError(_file, _path, std::string(detail), _usedBy);
}

void FieldReader::Report(std::string_view detail) const {
  Log::Error(SceneLoadError(_file, _path, std::string(detail), _usedBy).what());
}

void FieldReader::Expected(std::string_view what, const Json& got) const {
  Fail("expected " + std::string(what) + ", got " + Shown(got));
}

GameObject* FieldReader::ReadObjectReference(const Json& value) const {
  // Null is accepted before the scope is checked, so it also works inside asset files, which have
  // no scope.
  if (value.is_null()) return nullptr;
  if (!value.is_string()) Expected("an object path like \"Canvas/PausePanel\", or null", value);
  if (!_scope) Fail("object references cannot be used here");
  std::string problem;
  GameObject* found = _scope->Resolve(value.get_ref<const std::string&>(), problem);
  if (!found) Fail(problem);
  return found;
}

std::string FieldReader::RelativeAssetPath(std::string_view projectPath) const {
  if (projectPath.substr(0, kAssetsPrefix.size()) != kAssetsPrefix) {
    Fail("asset paths start with \"assets/\", got \"" + std::string(projectPath) + "\"");
  }
  std::filesystem::path relative(std::string(projectPath.substr(kAssetsPrefix.size())));
  // Compares whole path parts, so "a..b.png" passes while "x/../y.png" fails.
  for (const auto& part : relative) {
    if (part == "..") Fail("asset path \"" + std::string(projectPath) + "\" leaves the assets folder");
  }
  // "assets/" alone leaves an empty path, and on POSIX "assets//x" leaves the absolute "/x", which
  // would replace the assets directory when joined to it in AssetFile.
  if (relative.empty() || relative.is_absolute())
    Fail("asset path \"" + std::string(projectPath) + "\" names no file");
  return relative.generic_string();
}

FieldReader::Asset FieldReader::OpenAsset(std::string_view projectPath) const {
  std::string relative = RelativeAssetPath(projectPath);
  const Json& json = _host->OpenAsset(relative, *this);
  // Nested assets build a chain, nearest user first: "assets/a.json: icon, used by scene.json:
  // Canvas/x".
  std::string usedBy = _file + ": " + _path;
  if (!_usedBy.empty()) usedBy += ", used by " + _usedBy;
  return Asset{json,
               FieldReader(*_host, nullptr, std::string(kAssetsPrefix) + relative, "", std::move(usedBy))};
}

std::filesystem::path FieldReader::AssetFile(std::string_view projectPath) const {
  return _host->AssetsDirectory() / RelativeAssetPath(projectPath);
}

std::string FieldReader::ComponentName(std::type_index type) const {
  std::string name = _host->ComponentName(type);
  return name.empty() ? ReadableTypeName(type) : name;
}

std::string FieldReader::Shown(const Json& value) { return ShownJson(value); }

}  // namespace bw
