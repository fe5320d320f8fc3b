/*
 * Turns a resource path into a file path, which is also the key under which the result is
 * remembered. On the first request Load reads only the image header, takes the density and pivot
 * from the folder's manifest, and gives the sprite a decoder for its pixels. Failures are stored
 * as entries without a sprite, so asking again does not touch the disk until Clear is called.
 */
#include "platform/render/SpriteCache.h"

#include "platform/backend/AssetFiles.h"
#include "platform/backend/ImageFile.h"
#include "platform/core/Log.h"
#include "platform/scene/Json.h"

namespace bw {
namespace {

constexpr std::string_view kKindPrefix = "Sprites/";
constexpr std::string_view kExtension = ".png";

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

SpriteCache::SpriteCache(std::string spritesFolder) : _folder(std::move(spritesFolder)) {}

std::string SpriteCache::FileFor(std::string_view resourcePath, std::string* error) const {
  auto fail = [&](const char* why) {
    if (error) *error = "sprite \"" + std::string(resourcePath) + "\": " + why;
    return std::string();
  };
  std::string_view rest = resourcePath;
  if (rest.substr(0, kKindPrefix.size()) == kKindPrefix) rest.remove_prefix(kKindPrefix.size());
  if (EndsWith(rest, kExtension)) rest.remove_suffix(kExtension.size());
  // Catches "Sprites/" and ".png" too, which have nothing left once the prefix and extension are
  // cut off.
  if (rest.empty()) return fail("names no picture");
  if (rest.front() == '/' || rest.find('\\') != std::string_view::npos ||
      rest.find(':') != std::string_view::npos)
    return fail("must be a relative path with '/' between folders");
  std::size_t start = 0;
  // The bound includes the end of the string so that a trailing slash is rejected: "Balls/" leaves
  // an empty segment starting at 6, its length.
  while (start <= rest.size()) {
    std::size_t slash = rest.find('/', start);
    std::string_view segment =
        rest.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (segment.empty() || segment == "." || segment == "..")
      return fail("has an empty, '.' or '..' folder name");
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  std::string file = _folder;
  file += '/';
  file += rest;
  file += kExtension;
  return file;
}

std::shared_ptr<const Sprite> SpriteCache::Load(std::string_view resourcePath, std::string* error) {
  std::string pathError;
  std::string file = FileFor(resourcePath, &pathError);
  if (file.empty()) {
    Log::Error(pathError);
    if (error) *error = pathError;
    return nullptr;
  }
  // Different spellings of one path meet here: "Sprites/Balls/Default" and "Balls/Default.png"
  // share an entry, and the sprite keeps the name it was first asked for by.
  auto found = _loaded.find(file);
  if (found == _loaded.end()) {
    Entry entry;
    if (!AssetFiles::CanOpen(file)) {
      entry.error = "sprite \"" + std::string(resourcePath) + "\": there is no " + file;
    } else if (auto size = ReadImageSize(file, &entry.error)) {
      // Cuts the folder, its slash and the extension off again: "assets/sprites/Balls/Default.png"
      // gives "Balls/Default", the form of the manifest's keys.
      std::string key = file.substr(_folder.size() + 1, file.size() - _folder.size() - 1 - kExtension.size());
      Layout layout = LayoutFor(key);
      // The pixels are read when the sprite is first drawn: a game that never draws (a headless
      // run) only reads the header.
      auto decode = [file]() -> std::shared_ptr<const Image> {
        std::string error;
        if (auto image = LoadImageFile(file, &error)) return std::make_shared<const Image>(std::move(*image));
        Log::Error(error);
        return nullptr;
      };
      entry.sprite = std::make_shared<const Sprite>(std::string(resourcePath), size->width, size->height,
                                                    std::move(decode), layout.pixelsPerUnit, layout.pivot);
    } else {
      Log::Error(entry.error);
    }
    found = _loaded.emplace(file, std::move(entry)).first;
  }
  // On success the caller's error string is left as it was.
  if (!found->second.sprite && error) *error = found->second.error;
  return found->second.sprite;
}

SpriteCache::Layout SpriteCache::LayoutFor(const std::string& key) {
  if (!_manifestRead) {
    // Set before reading, so a missing or broken manifest is tried, and logged, only once. Clear
    // does not reset it.
    _manifestRead = true;
    std::string path = _folder + "/manifest.json";
    std::string error;
    std::optional<std::string> text;
    if (AssetFiles::CanOpen(path) && !(text = AssetFiles::ReadFile(path, &error)))
      Log::Error(error + "; every sprite keeps the default layout");
    if (text) {
      // With exceptions off, malformed text gives a value that is not an object, and so ends in
      // the error below.
      Json manifest = Json::parse(*text, nullptr, false);
      const Json* sprites =
          manifest.is_object() && manifest.contains("sprites") ? &manifest["sprites"] : nullptr;
      if (!sprites || !sprites->is_object()) {
        Log::Error(path + ": expected an object with \"sprites\"; every sprite keeps the default layout");
      } else {
        for (auto& [name, entry] : sprites->items()) {
          Layout layout;
          if (entry.contains("pixelsPerUnit") && entry["pixelsPerUnit"].is_number())
            layout.pixelsPerUnit = entry["pixelsPerUnit"].get<float>();
          const Json& pivot = entry.contains("pivot") ? entry["pivot"] : Json();
          // A pivot that is not exactly two numbers is ignored and the centred default stays; the
          // density is judged separately.
          if (pivot.is_array() && pivot.size() == 2 && pivot[0].is_number() && pivot[1].is_number())
            layout.pivot = {pivot[0].get<float>(), pivot[1].get<float>()};
          _layouts.emplace(name, layout);
        }
      }
    }
  }
  auto found = _layouts.find(key);
  return found == _layouts.end() ? Layout{} : found->second;
}

}  // namespace bw
