#include "platform/render/TextureBank.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Sprite.h"

namespace bw {
namespace {

constexpr int kDiscSide = 128;

Image MakeDisc() {
  Image disc(kDiscSide, kDiscSide);
  float radius = kDiscSide * 0.5f;
  for (int y = 0; y < kDiscSide; ++y) {
    for (int x = 0; x < kDiscSide; ++x) {
      float dx = x + 0.5f - radius, dy = y + 0.5f - radius;
      float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
      disc.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255.0f))});
    }
  }
  return disc;
}

}  // namespace

TextureBank::TextureBank(IRenderBackend& backend) : _backend(backend) { _bySprite.reserve(128); }

TextureBank::~TextureBank() {
  for (auto& [serial, texture] : _bySprite) _backend.DestroyTexture(texture);
  _backend.DestroyTexture(_white);
  _backend.DestroyTexture(_disc);
}

TextureId TextureBank::For(const Sprite& sprite) {
  auto found = _bySprite.find(sprite.Serial());
  if (found != _bySprite.end()) return found->second;
  TextureId texture = _backend.CreateTexture(sprite.Pixels());
  _bySprite.emplace(sprite.Serial(), texture);
  return texture;
}

TextureId TextureBank::White() {
  if (_white == kNoTexture) _white = _backend.CreateTexture(Image(4, 4, Rgba8{255, 255, 255, 255}));
  return _white;
}

TextureId TextureBank::Disc() {
  if (_disc == kNoTexture) _disc = _backend.CreateTexture(MakeDisc());
  return _disc;
}

}  // namespace bw
