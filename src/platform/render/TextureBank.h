#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/backend/IRenderBackend.h"
#include "platform/render/AtlasPacker.h"

namespace bw {

class Sprite;

/// Where a picture lies on a texture: the texture and the corners of the picture's part of it,
/// as texture coordinates (0..1 from the texture's top-left). A picture of its own texture spans
/// all of it; one on an atlas page spans its place there.
struct TextureRegion {
  TextureId texture = kNoTexture;
  Vec2 uvMin{0.0f, 0.0f};
  Vec2 uvMax{1.0f, 1.0f};

  /// The texture coordinate of `uv`, given from the picture's own top-left (0, 0) to its
  /// bottom-right (1, 1).
  Vec2 Map(Vec2 uv) const {
    return {uvMin.x + uv.x * (uvMax.x - uvMin.x), uvMin.y + uv.y * (uvMax.y - uvMin.y)};
  }
  bool Valid() const { return texture != kNoTexture; }
};

/// The textures of one backend. Pictures up to `kLargestPacked` pixels a side share atlas
/// pages, so that whatever a screen draws from them goes to the device in a few batches:
/// sprites (uploaded the first time they are drawn), the white square and the disc that plain
/// shapes are drawn with, and pictures the UI places for a while (drawn texts). Larger pictures,
/// and every picture on a backend that cannot update part of a texture, get a texture of their
/// own. On a page every picture is ringed by a copy of its edge pixels, so a filtered draw
/// samples its edges as it would on a texture of its own.
///
/// Textures live as long as the bank; a sprite that dies leaves its place behind until then.
class TextureBank {
 public:
  static constexpr int kPageSide = 2048;
  static constexpr int kLargestPacked = 512;

  /// `backend` must outlive the bank.
  explicit TextureBank(IRenderBackend& backend);
  ~TextureBank();
  TextureBank(const TextureBank&) = delete;
  TextureBank& operator=(const TextureBank&) = delete;

  IRenderBackend& Backend() const { return _backend; }
  /// Unique for the life of the process: whoever keeps places in a bank can tell a new bank from
  /// one that happens to stand at the same address.
  std::uint64_t Serial() const { return _serial; }

  /// Invalid when the backend refused the picture (it logged why); it is not asked again.
  TextureRegion For(const Sprite& sprite);
  /// The white square: every texture coordinate maps to one white point, so any quad drawn
  /// with it is its tint.
  TextureRegion White();
  /// A white disc filling its square, with a soft one-pixel rim.
  TextureRegion Disc();

  /// Places `image` until `Release`: for pictures that come and go, such as drawn texts.
  TextureRegion Place(const Image& image);
  /// Frees what `Place` gave; the place is handed out again.
  void Release(const TextureRegion& region);

  /// How many atlas pages are made.
  std::size_t PageCount() const { return _pages.size(); }

 private:
  struct Page {
    TextureId texture = kNoTexture;
    AtlasPacker packer{kPageSide};
  };
  TextureRegion Put(const Image& image);
  TextureRegion OwnTexture(const Image& image);
  Page* PageOf(TextureId texture);

  IRenderBackend& _backend;
  std::uint64_t _serial;
  std::unordered_map<std::uint64_t, TextureRegion> _bySprite;
  std::vector<Page> _pages;
  /// Textures made for one picture each.
  std::vector<TextureId> _own;
  bool _packing = true;
  TextureRegion _white;
  TextureRegion _disc;
};

}  // namespace bw
