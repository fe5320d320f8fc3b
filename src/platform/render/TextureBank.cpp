/*
 * Turns pictures into places on backend textures, packing small ones onto shared atlas pages and
 * giving the others a texture each. Requests go through `Put`, which tries the pages in order,
 * then a new page, then `OwnTexture`. Sprites, the white square and the disc are remembered after
 * their first upload, while `Place` remembers nothing and relies on the caller to `Release`. Once
 * the backend refuses a page or a partial update, `_packing` stays off for the bank's life, though
 * pages still in use are kept.
 */
#include "platform/render/TextureBank.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/render/Sprite.h"

namespace bw {
namespace {

constexpr int kDiscSide = 128;
/// Each picture on a page is ringed by this many pixels copied from its edge.
constexpr int kRim = 1;

Image MakeDisc() {
  Image disc(kDiscSide, kDiscSide);
  float radius = kDiscSide * 0.5f;
  for (int y = 0; y < kDiscSide; ++y) {
    for (int x = 0; x < kDiscSide; ++x) {
      // Distance is taken from the pixel's centre, hence the half. With radius 64, pixel (0, 64)
      // is about 63.502 from the middle and gets coverage 0.998; the corner pixel is about 89.8
      // away and clamps to 0.
      float dx = x + 0.5f - radius, dy = y + 0.5f - radius;
      float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
      disc.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255.0f))});
    }
  }
  return disc;
}

std::uint64_t NextBankSerial() {
  static std::atomic<std::uint64_t> counter{0};
  // Counts from 1, so 0 is never a bank's serial; atomic, so banks made on different threads still
  // differ.
  return ++counter;
}

}  // namespace

TextureBank::TextureBank(IRenderBackend& backend) : _backend(backend), _serial(NextBankSerial()) {
  _bySprite.reserve(128);
}

TextureBank::~TextureBank() {
  for (const Page& page : _pages) _backend.DestroyTexture(page.texture);
  for (TextureId texture : _own) _backend.DestroyTexture(texture);
}

// The pointer holds only until `_pages` grows or loses a page.
TextureBank::Page* TextureBank::PageOf(TextureId texture) {
  for (Page& page : _pages)
    if (page.texture == texture) return &page;
  return nullptr;
}

TextureRegion TextureBank::OwnTexture(const Image& image) {
  TextureRegion region;
  region.texture = _backend.CreateTexture(image);
  // A refused texture is not recorded, so the destructor never hands `kNoTexture` to the backend.
  if (region.texture != kNoTexture) _own.push_back(region.texture);
  return region;
}

TextureRegion TextureBank::Put(const Image& image) {
  // The limit is on the picture without its rim: one 512 pixels wide is packed and takes 514.
  if (!_packing || image.Empty() || image.Width() > kLargestPacked || image.Height() > kLargestPacked)
    return OwnTexture(image);
  const int w = image.Width() + 2 * kRim, h = image.Height() + 2 * kRim;
  Page* page = nullptr;
  std::optional<AtlasRect> place;
  for (Page& candidate : _pages) {
    if ((place = candidate.packer.Allocate(w, h))) {
      page = &candidate;
      break;
    }
  }
  if (!page) {
    Page fresh;
    fresh.texture = _backend.CreateBlankTexture(kPageSide, kPageSide);
    if (fresh.texture == kNoTexture) {
      _packing = false;
      return OwnTexture(image);
    }
    // The page is pointed to only after the push, which may move the whole vector.
    _pages.push_back(std::move(fresh));
    page = &_pages.back();
    place = page->packer.Allocate(w, h);
  }
  if (!_backend.UpdateTexture(page->texture, place->x + kRim, place->y + kRim, image, kRim)) {
    // A backend that cannot write part of a texture gets a texture per picture from now on.
    page->packer.Free(*place);
    // Only an empty page may go: regions already handed out still name the texture of any other.
    if (page->packer.Used() == 0) {
      _backend.DestroyTexture(page->texture);
      _pages.erase(_pages.begin() + (page - _pages.data()));
    }
    _packing = false;
    return OwnTexture(image);
  }
  const float side = static_cast<float>(kPageSide);
  TextureRegion region;
  region.texture = page->texture;
  // The region leaves the rim out. A 100 by 50 picture placed at (0, 0) takes 102 by 52 pixels and
  // spans 1/2048 to 101/2048 across and 1/2048 to 51/2048 down.
  region.uvMin = {static_cast<float>(place->x + kRim) / side, static_cast<float>(place->y + kRim) / side};
  region.uvMax = {static_cast<float>(place->x + kRim + image.Width()) / side,
                  static_cast<float>(place->y + kRim + image.Height()) / side};
  return region;
}

TextureRegion TextureBank::For(const Sprite& sprite) {
  auto found = _bySprite.find(sprite.Serial());
  if (found != _bySprite.end()) return found->second;
  TextureRegion region = Put(sprite.Pixels());
  // Invalid regions are stored too, unlike `White` and `Disc`, which try again at the next call.
  _bySprite.emplace(sprite.Serial(), region);
  return region;
}

TextureRegion TextureBank::White() {
  if (!_white.Valid()) {
    _white = Put(Image(4, 4, Rgba8{255, 255, 255, 255}));
    // Its middle, where four white texels meet: filtered or not, every sample is white.
    Vec2 middle = _white.Map({0.5f, 0.5f});
    _white.uvMin = _white.uvMax = middle;
  }
  return _white;
}

TextureRegion TextureBank::Disc() {
  if (!_disc.Valid()) _disc = Put(MakeDisc());
  return _disc;
}

TextureRegion TextureBank::Place(const Image& image) { return Put(image); }

void TextureBank::Release(const TextureRegion& region) {
  if (!region.Valid()) return;
  if (Page* page = PageOf(region.texture)) {
    const float side = static_cast<float>(kPageSide);
    // Undoes the sums in `Put`: a left edge of 1/2048 gives x = 0, and a span of 100/2048 gives w
    // = 102. The region must therefore be unaltered; one collapsed to a point, as in `White`, no
    // longer tells its size.
    const int x = static_cast<int>(std::lround(region.uvMin.x * side)) - kRim;
    const int y = static_cast<int>(std::lround(region.uvMin.y * side)) - kRim;
    const int w = static_cast<int>(std::lround((region.uvMax.x - region.uvMin.x) * side)) + 2 * kRim;
    const int h = static_cast<int>(std::lround((region.uvMax.y - region.uvMin.y) * side)) + 2 * kRim;
    page->packer.Free({x, y, w, h});
    return;
  }
  auto own = std::find(_own.begin(), _own.end(), region.texture);
  if (own == _own.end()) return;
  _backend.DestroyTexture(region.texture);
  _own.erase(own);
}

}  // namespace bw
