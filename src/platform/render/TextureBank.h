#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/backend/IRenderBackend.h"

namespace bw {

class Sprite;

/// The textures of one backend: one per sprite, uploaded the first time it is drawn, plus
/// the white square and disc that plain shapes are drawn with. Textures live as long as the
/// bank; a sprite that dies leaves its texture behind until then.
class TextureBank {
 public:
  /// `backend` must outlive the bank.
  explicit TextureBank(IRenderBackend& backend);
  ~TextureBank();
  TextureBank(const TextureBank&) = delete;
  TextureBank& operator=(const TextureBank&) = delete;

  IRenderBackend& Backend() const { return _backend; }
  /// kNoTexture when the backend refused the picture (it logged why); it is not asked again.
  TextureId For(const Sprite& sprite);
  TextureId White();
  /// A white disc filling its square, with a soft one-pixel rim.
  TextureId Disc();

 private:
  IRenderBackend& _backend;
  std::unordered_map<std::uint64_t, TextureId> _bySprite;
  TextureId _white = kNoTexture;
  TextureId _disc = kNoTexture;
};

}  // namespace bw
