#include "skins/BallScriptableObject.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/backend/AssetFiles.h"
#include "platform/core/Log.h"
#include "platform/services/IUrlOpener.h"

namespace bw {
namespace {

using Json = nlohmann::json;

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
  throw std::runtime_error(file.string() + ": " + what);
}

const Json& Field(const std::filesystem::path& file, const Json& json, const char* name) {
  auto it = json.find(name);
  if (it == json.end()) Fail(file, std::string("missing field \"") + name + "\"");
  return *it;
}

std::string String(const std::filesystem::path& file, const Json& json, const char* name) {
  const Json& value = Field(file, json, name);
  if (!value.is_string()) Fail(file, std::string(name) + ": expected a string, got " + value.dump());
  return value.get<std::string>();
}

int Count(const std::filesystem::path& file, const Json& json, const char* name) {
  const Json& value = Field(file, json, name);
  if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 1000000)
    Fail(file, std::string(name) + ": expected a whole number from 0, got " + value.dump());
  return value.get<int>();
}

bool Flag(const std::filesystem::path& file, const Json& json, const char* name) {
  const Json& value = Field(file, json, name);
  if (!value.is_boolean()) Fail(file, std::string(name) + ": expected true or false, got " + value.dump());
  return value.get<bool>();
}

}  // namespace

BallScriptableObject BallScriptableObject::LoadFile(const std::filesystem::path& file) {
  std::string error;
  auto bytes = AssetFiles::ReadFile(file, &error, 1 << 16);
  if (!bytes) throw std::runtime_error(error);
  Json json;
  try {
    json = Json::parse(*bytes);
  } catch (const Json::parse_error& e) {
    Fail(file, e.what());
  }
  if (!json.is_object()) Fail(file, "expected an object with the skin's fields");
  static const std::set<std::string> kFields = {
      "Id", "Sprite", "Price", "IsRewarded", "RewardsNeeded", "IsSocial", "SocialSprite", "SocialUrl"};
  for (const auto& [key, value] : json.items()) {
    if (!kFields.contains(key))
      Fail(file, "unknown field \"" + key +
                     "\"; a skin has Id, Sprite, Price, IsRewarded, RewardsNeeded, "
                     "IsSocial, SocialSprite, SocialUrl");
  }
  BallScriptableObject skin;
  skin.Id = String(file, json, "Id");
  if (skin.Id.empty() || skin.Id.find_first_of("/\\ ") != std::string::npos)
    Fail(file,
         "Id: expected a name without spaces or slashes (it names the sprite), got \"" + skin.Id + "\"");
  skin.Sprite = String(file, json, "Sprite");
  skin.Price = Count(file, json, "Price");
  skin.IsRewarded = Flag(file, json, "IsRewarded");
  skin.RewardsNeeded = Count(file, json, "RewardsNeeded");
  skin.IsSocial = Flag(file, json, "IsSocial");
  skin.SocialSprite = String(file, json, "SocialSprite");
  skin.SocialUrl = String(file, json, "SocialUrl");
  if (skin.IsSocial && !skin.IsRewarded && !IUrlOpener::IsWebAddress(skin.SocialUrl))
    Fail(file, "SocialUrl: a social skin needs an http or https address, got \"" + skin.SocialUrl + "\"");
  return skin;
}

std::vector<BallScriptableObject> BallScriptableObject::LoadFolder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const std::string& name : AssetFiles(folder).Files()) {
    if (std::filesystem::path(name).extension() == ".json") files.push_back(folder / name);
  }
  if (files.empty())
    Log::Error("no skins listed in " + folder.string() + " (" + AssetFiles::kManifestName + ")");
  std::vector<BallScriptableObject> skins;
  for (const auto& file : files) {
    try {
      BallScriptableObject skin = LoadFile(file);
      auto same = [&](const BallScriptableObject& s) { return s.Id == skin.Id; };
      if (std::any_of(skins.begin(), skins.end(), same))
        Fail(file, "Id: \"" + skin.Id + "\" is already the id of an earlier skin");
      skins.push_back(std::move(skin));
    } catch (const std::exception& e) {
      Log::Error(std::string("skin left out: ") + e.what());
    }
  }
  return skins;
}

}  // namespace bw
