/*
 * Loads skins from JSON asset files and checks their fields. `LoadFolder` picks the `.json` files
 * from the folder's listing and runs `LoadFile` on each in turn. Errors travel as exceptions and
 * are caught per file, so a bad file costs only its own skin and the rest keep their order.
 */
#include "skins/BallScriptableObject.h"

#include <algorithm>

#include "platform/backend/AssetJson.h"
#include "platform/core/Log.h"
#include "platform/core/Quoted.h"
#include "platform/services/IUrlOpener.h"
#include "platform/storage/JsonFile.h"

namespace bw {
BallScriptableObject BallScriptableObject::LoadFile(const std::filesystem::path& file) {
  const auto json = LoadAssetJson<nlohmann::ordered_json>(file, file.string());
  const JsonField root(json, file.string());
  root.Keys(
      {"Id", "Sprite", "Price", "IsRewarded", "RewardsNeeded", "IsSocial", "SocialSprite", "SocialUrl"});
  // Upper limit shared by `Price` and `RewardsNeeded`.
  constexpr int kMostCoins = 1000000;
  BallScriptableObject skin;
  skin.Id = root["Id"].String();
  // "red_ball" passes; "red ball", "a/b" and an empty id are refused.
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
  // The address is checked only where the social flag takes effect. `BallItem` lets the rewarded
  // flag win, so a skin with both flags may have any text here.
  if (skin.IsSocial && !skin.IsRewarded && !IUrlOpener::IsWebAddress(skin.SocialUrl))
    root["SocialUrl"].Fail("a social skin needs an http or https address, got \"" + skin.SocialUrl + "\"");
  return skin;
}

std::vector<BallScriptableObject> BallScriptableObject::LoadFolder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const std::string& name : AssetFiles(folder).Files()) {
    // The comparison is exact: "a.json" is taken, "a.JSON" is not.
    if (std::filesystem::path(name).extension() == ".json") files.push_back(folder / name);
  }
  // An empty listing is logged, not thrown; the caller then gets an empty list.
  if (files.empty())
    Log::Error("no skins listed in " + folder.string() + " (" + AssetFiles::kManifestName + ")");
  std::vector<BallScriptableObject> skins;
  for (const auto& file : files) {
    try {
      BallScriptableObject skin = LoadFile(file);
      auto same = [&](const BallScriptableObject& s) { return s.Id == skin.Id; };
      // The first skin with an id keeps it: with ids a, b, a the third file is logged and left
      // out. Only skins already accepted count, so a file that failed to load does not reserve its
      // id.
      if (std::any_of(skins.begin(), skins.end(), same))
        throw DataFileError(file.string(), "Id", Quoted(skin.Id) + " is already the id of an earlier skin");
      skins.push_back(std::move(skin));
    } catch (const std::exception& e) {
      Log::Error(std::string("skin left out: ") + e.what());
    }
  }
  return skins;
}

}  // namespace bw
