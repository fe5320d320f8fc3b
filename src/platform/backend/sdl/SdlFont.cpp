/*
 * Opens a font through SDL_ttf, then measures and draws single lines of text with it. Open pairs
 * each successful TTF_Init with one Face, whose destructor undoes it. Measuring and drawing share
 * that face's handle and report failure only as 0 or an empty image.
 */
#include "platform/backend/sdl/SdlFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace bw {

namespace {

// The library counts its users itself: every face opened keeps it up, the last one closed
// shuts it down.
bool AcquireLibrary(std::string* error) {
  if (TTF_Init() != 0) {
    if (error) *error = std::string("the font library does not start: ") + TTF_GetError();
    return false;
  }
  return true;
}

}  // namespace

struct SdlFont::Face {
  TTF_Font* font = nullptr;
  ~Face() {
    // The font must close before TTF_Quit, which may shut the library down.
    if (font) TTF_CloseFont(font);
    TTF_Quit();
  }
};

SdlFont::SdlFont(std::unique_ptr<Face> face, int pixelSize) : _face(std::move(face)), _pixelSize(pixelSize) {}

// Defaulted here because unique_ptr can delete Face only where the type is complete.
SdlFont::~SdlFont() = default;

std::unique_ptr<SdlFont> SdlFont::Open(const std::string& path, int pixelSize, std::string* error) {
  pixelSize = std::max(pixelSize, 1);
  if (!AcquireLibrary(error)) return nullptr;
  // From here the Face owns the TTF_Init above, so a failed open still reaches TTF_Quit on return.
  auto face = std::make_unique<Face>();
  face->font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!face->font) {
    if (error) *error = path + ": cannot open the font: " + TTF_GetError();
    return nullptr;
  }
  // Full hinting snaps stems to whole pixels and spaces small letters unevenly ("th e").
  TTF_SetFontHinting(face->font, TTF_HINTING_LIGHT);
  return std::unique_ptr<SdlFont>(new SdlFont(std::move(face), pixelSize));
}

int SdlFont::LineHeight() const { return std::max(TTF_FontLineSkip(_face->font), 1); }

int SdlFont::Measure(std::string_view text) const {
  if (text.empty()) return 0;
  // A string_view need not end in a zero byte, which the C call relies on.
  std::string line(text);
  int width = 0;
  int height = 0;
  if (TTF_SizeUTF8(_face->font, line.c_str(), &width, &height) != 0) return 0;
  return width;
}

Image SdlFont::RenderLine(std::string_view text) const {
  if (text.empty()) return {};
  std::string line(text);
  SDL_Surface* drawn = TTF_RenderUTF8_Blended(_face->font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!drawn) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  if (!rgba) return {};
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  const auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    // Surface rows may be padded, while the image's are packed: at width 10, row 2 starts at byte
    // 80 in the image but at 2 * pitch here.
    std::copy_n(rows + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rgba->w * 4,
                image.Bytes() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace bw
