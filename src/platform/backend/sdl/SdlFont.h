#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/backend/Image.h"

namespace bw {

/// One TrueType face at one pixel size, read through the device's font library. Text is UTF-8;
/// lines are drawn white with the glyphs' coverage in alpha, so a tint gives them any colour.
/// Needs no display. Use from the main thread only.
class SdlFont {
 public:
  ~SdlFont();
  SdlFont(const SdlFont&) = delete;
  SdlFont& operator=(const SdlFont&) = delete;

  /// The face in `path` at `pixelSize` (at least 1), or null with `error` saying which file and why.
  static std::unique_ptr<SdlFont> Open(const std::string& path, int pixelSize, std::string* error = nullptr);

  int PixelSize() const { return _pixelSize; }
  /// The distance from one baseline to the next, in pixels.
  int LineHeight() const;
  /// The width `text` takes on one line, in pixels. Invalid UTF-8 measures 0.
  int Measure(std::string_view text) const;
  /// Draws one line into a new image `Measure(text)` wide and `LineHeight()` tall; an empty
  /// line, or one the library refuses, gives an empty image.
  Image RenderLine(std::string_view text) const;

 private:
  struct Face;
  SdlFont(std::unique_ptr<Face> face, int pixelSize);

  std::unique_ptr<Face> _face;
  int _pixelSize;
};

}  // namespace bw
