#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bw {

/// One ball skin of the shop, read from `assets/skins/<NN>-<Id>.json`. The unlock kind is
/// decided in this order: by a rewarded video, by a social link, else bought for `Price` stars.
struct BallScriptableObject {
  /// Stored in the save, sent in analytics, and the name of the ball's sprite.
  std::string Id;
  /// The picture in the grid and the confirmation panel ("assets/sprites/Balls/<Id>.png").
  std::string Sprite;
  int Price = 0;
  bool IsRewarded = false;
  /// Only shown ("0/3"); the first video watched to the end unlocks the skin.
  int RewardsNeeded = 0;
  bool IsSocial = false;
  std::string SocialSprite;
  /// An https address, opened when the player unlocks a social skin.
  std::string SocialUrl;

  bool IsPurchasable() const { return !IsRewarded && !IsSocial; }

  /// Reads one skin file. Throws std::runtime_error naming the file and the field: every field
  /// is required, nothing else is allowed, prices are not negative, and a social skin has a web
  /// address.
  static BallScriptableObject LoadFile(const std::filesystem::path& file);
  /// Every `*.json` of `folder`, ordered by file name (the shop's order). A file that does not
  /// load, or repeats an earlier id, is logged as an error and left out; the rest still load.
  static std::vector<BallScriptableObject> LoadFolder(const std::filesystem::path& folder);

  bool operator==(const BallScriptableObject&) const = default;
};

}  // namespace bw
