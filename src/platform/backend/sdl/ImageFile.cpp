#include "platform/backend/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>

namespace bw {

std::optional<Image> LoadImageFile(const std::string& path, std::string* error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    if (error) *error = path + ": cannot read the image: " + IMG_GetError();
    return std::nullopt;
  }
  // Pictures with alpha arrive in the image's own byte order already: their rows are copied as
  // they are, with no converted copy of the whole picture in between (a screen's backdrop is
  // eight megabytes).
  SDL_Surface* rgba = loaded;
  if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  if (!rgba) {
    if (error) *error = path + ": cannot convert the image to RGBA: " + SDL_GetError();
    return std::nullopt;
  }
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  const auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    std::copy_n(rows + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rgba->w * 4,
                image.Bytes() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

std::optional<ImageSize> ReadImageSize(const std::string& path, std::string* error) {
  // A PNG opens with its 8-byte signature and then its IHDR chunk: length, type, and the
  // width and height as big-endian 32-bit numbers.
  constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::array<unsigned char, 24> head{};
  // Through the device's file streams, like every asset read.
  SDL_RWops* in = SDL_RWFromFile(path.c_str(), "rb");
  if (!in) {
    if (error) *error = path + ": cannot open the image";
    return std::nullopt;
  }
  const std::size_t got = SDL_RWread(in, head.data(), 1, head.size());
  SDL_RWclose(in);
  bool png = got >= 8 && std::equal(kSignature.begin(), kSignature.end(), head.begin());
  if (!png) {
    // Another format: its size is only known by reading it.
    std::optional<Image> image = LoadImageFile(path, error);
    if (!image) return std::nullopt;
    return ImageSize{image->Width(), image->Height()};
  }
  auto number = [&](std::size_t at) {
    return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
           (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
  };
  constexpr std::uint32_t kMaxSide = 1u << 16;
  bool header = got == head.size() && std::equal(head.begin() + 12, head.begin() + 16, "IHDR");
  std::uint32_t width = header ? number(16) : 0, height = header ? number(20) : 0;
  if (!header || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    if (error) *error = path + ": cannot read the image: the PNG header is broken";
    return std::nullopt;
  }
  return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

bool SaveImageFile(const Image& image, const std::string& path, std::string* error) {
  if (image.Empty()) {
    if (error) *error = path + ": there is no image to write";
    return false;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.Bytes()), image.Width(),
                                         image.Height(), 32, image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    if (error) *error = path + ": " + SDL_GetError();
    return false;
  }
  // Written beside the target and renamed over it, so an older file is never replaced by a
  // half-written one.
  std::string temporary = path + ".part";
  int rc = IMG_SavePNG(surface, temporary.c_str());
  SDL_FreeSurface(surface);
  std::error_code ec;
  if (rc != 0) {
    if (error) *error = path + ": cannot write the image: " + IMG_GetError();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    if (error) *error = path + ": cannot write the image: " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace bw
