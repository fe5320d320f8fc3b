#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/scene/Json.h"

namespace bw {

class GameObject;

/// What a field's reader knows while it reads one value from a scene, prefab or asset file:
/// where the value stands (for messages), how to find the objects that references name, and
/// where the asset files are. Readers of new field types (`FieldTraits<X>::Read`) get one and
/// report every problem through it, so that each message names file, object and field.
class FieldReader {
 public:
  /// Finds objects by path for references. In a scene the path starts at the scene's root
  /// ("Canvas/PausePanel"); in a prefab it starts below the prefab's root object ("Barrel/Center",
  /// "." for the root itself).
  class Scope {
   public:
    virtual ~Scope() = default;
    /// The one object at `path`, or null with `problem` saying why (missing or ambiguous).
    virtual GameObject* Resolve(std::string_view path, std::string& problem) const = 0;
  };

  /// The loader behind the reader: asset files, component names and services that field types
  /// of other modules need (a sprite cache, a clip library).
  class Host {
   public:
    virtual ~Host() = default;
    /// The parsed JSON of an asset file given relative to the assets folder ("settings/14.json");
    /// throws a `SceneLoadError` naming the file when it is missing or malformed.
    virtual const Json& OpenAsset(const std::string& relativePath, const FieldReader& at) const = 0;
    virtual std::filesystem::path AssetsDirectory() const = 0;
    /// The registered name of a component type, or empty.
    virtual std::string ComponentName(std::type_index type) const = 0;
    virtual void* FindService(std::type_index type) const = 0;
  };

  struct Asset;

  FieldReader(const Host& host, const Scope* scope, std::string file, std::string path,
              std::string usedBy = {});

  const std::string& File() const { return _file; }
  const std::string& Path() const { return _path; }
  const std::string& UsedBy() const { return _usedBy; }

  /// A reader one step deeper: `At("3")` for the fourth element of a list.
  FieldReader At(std::string_view segment) const;

  /// Throws a `SceneLoadError` at this place.
  [[noreturn]] void Fail(std::string_view detail) const;
  /// Logs a problem at this place that does not stop the load (a sound that is missing plays
  /// as silence), in the same form as a failure.
  void Report(std::string_view detail) const;
  /// Throws "expected <what>, got <value>".
  [[noreturn]] void Expected(std::string_view what, const Json& got) const;

  /// Reads an object reference: a path string, or null for none. A path that names no object,
  /// or more than one, fails.
  GameObject* ReadObjectReference(const Json& value) const;

  /// Opens a small asset record named by its project path ("assets/settings/14.json"). Problems
  /// inside it are reported in that file, used by this place.
  Asset OpenAsset(std::string_view projectPath) const;
  /// The file of an asset named by its project path ("assets/sprites/ball.png"), checked to lie
  /// inside the assets folder; it is not checked to exist.
  std::filesystem::path AssetFile(std::string_view projectPath) const;

  /// The name under which a component type is registered, else its C++ name.
  std::string ComponentName(std::type_index type) const;

  /// A service the loader was given (`SceneLoader::Provide`), or null.
  template <typename S>
  S* Service() const {
    return static_cast<S*>(_host->FindService(std::type_index(typeid(S))));
  }

  /// A JSON value as a message shows it: short, strings in quotes.
  static std::string Shown(const Json& value);

 private:
  std::string RelativeAssetPath(std::string_view projectPath) const;

  const Host* _host;
  const Scope* _scope;
  std::string _file;
  std::string _path;
  std::string _usedBy;
};

/// An asset file opened by a field, with a reader placed at the file's top.
struct FieldReader::Asset {
  const Json& json;
  FieldReader reader;
};

}  // namespace bw
