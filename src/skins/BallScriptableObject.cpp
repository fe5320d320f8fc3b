#include "skins/BallScriptableObject.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/services/IUrlOpener.h"
#include "platform/storage/JsonFile.h"

namespace bw {
BallScriptableObject BallScriptableObject::LoadFile(const std::filesystem::path& file) {
  const auto json = LoadJsonFile<nlohmann::ordered_json>(file, file.string());
  const JsonField root(json, file.string());
  root.Keys(
      {"Id", "Sprite", "Price", "IsRewarded", "RewardsNeeded", "IsSocial", "SocialSprite", "SocialUrl"});
  constexpr int kMostCoins = 1000000;
  BallScriptableObject skin;
  skin.Id = root["Id"].String();
  if (skin.Id.empty() || skin.Id.find_first_of("/\\ ") != std::string::npos)
    root["Id"].Fail("expected a name without spaces or slashes (it names the sprite), got \"" + skin.Id +
                    "\"");
  skin.Sprite = root["Sprite"].String();
  skin.Price = root["Price"].Int(0, kMostCoins);
  skin.IsRewarded = root["IsRewarded"].Bool();
  skin.RewardsNeeded = root["RewardsNeeded"].Int(0, kMostCoins);
  skin.IsSocial = root["IsSocial"].Bool();
  skin.SocialSprite = root["SocialSprite"].String();
  skin.SocialUrl = root["SocialUrl"].String();
  if (skin.IsSocial && !skin.IsRewarded && !IUrlOpener::IsWebAddress(skin.SocialUrl))
    root["SocialUrl"].Fail("a social skin needs an http or https address, got \"" + skin.SocialUrl + "\"");
  return skin;
}

std::vector<BallScriptableObject> BallScriptableObject::LoadFolder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() == ".json") files.push_back(it->path());
  }
  if (error) Log::Error("cannot read the skins in " + folder.string() + ": " + error.message());
  std::sort(files.begin(), files.end());
  std::vector<BallScriptableObject> skins;
  for (const auto& file : files) {
    try {
      BallScriptableObject skin = LoadFile(file);
      auto same = [&](const BallScriptableObject& s) { return s.Id == skin.Id; };
      if (std::any_of(skins.begin(), skins.end(), same))
        throw DataFileError(file.string(), "Id", "\"" + skin.Id + "\" is already the id of an earlier skin");
      skins.push_back(std::move(skin));
    } catch (const std::exception& e) {
      Log::Error(std::string("skin left out: ") + e.what());
    }
  }
  return skins;
}

}  // namespace bw
