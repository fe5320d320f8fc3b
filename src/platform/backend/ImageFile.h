#pragma once

#include <optional>
#include <string>

#include "platform/backend/Image.h"

namespace bw {

/// Reads a PNG (or any format the device's image library knows) into RGBA8 pixels. On failure
/// returns nothing and, when `error` is given, says which file and why. Needs no display.
std::optional<Image> LoadImageFile(const std::string& path, std::string* error = nullptr);

/// The width and height of a picture file without decoding its pixels: read from a PNG's
/// header, or (for another format) by reading the whole file. On failure returns nothing and,
/// when `error` is given, says which file and why.
struct ImageSize {
  int width = 0;
  int height = 0;
};
std::optional<ImageSize> ReadImageSize(const std::string& path, std::string* error = nullptr);

/// Writes `image` as a PNG. On failure returns false and, when `error` is given, says why; a
/// file that could not be written completely is removed rather than left half-made.
bool SaveImageFile(const Image& image, const std::string& path, std::string* error = nullptr);

}  // namespace bw
