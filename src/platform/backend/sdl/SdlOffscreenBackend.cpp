#include "platform/backend/sdl/SdlOffscreenBackend.h"

#include <SDL.h>

namespace bw {
namespace {
// A frame far beyond any phone or desktop screen is a mistake on the command line.
constexpr int kMaxSide = 16384;
}  // namespace

std::unique_ptr<SdlOffscreenBackend> SdlOffscreenBackend::Create(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    if (error)
      *error = "an offscreen image must be between 1 and " + std::to_string(kMaxSide) +
               " pixels a side, not " + std::to_string(width) + "x" + std::to_string(height);
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    if (error) *error = std::string("cannot make an offscreen image: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    if (error) *error = std::string("cannot draw into an offscreen image: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlOffscreenBackend>(
      new SdlOffscreenBackend(surface, std::make_unique<SdlRenderer>(renderer)));
}

SdlOffscreenBackend::SdlOffscreenBackend(SDL_Surface* surface, std::unique_ptr<SdlRenderer> renderer)
    : _surface(surface), _renderer(std::move(renderer)) {}

SdlOffscreenBackend::~SdlOffscreenBackend() {
  // The renderer draws into the surface, so it goes first.
  _renderer.reset();
  SDL_FreeSurface(_surface);
}

}  // namespace bw
