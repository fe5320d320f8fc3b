/*
 * Hands the address to the system through SDL; a refusal is logged and returned as false.
 */
#include "platform/backend/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace bw {

bool SdlUrlOpener::Launch(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error("Cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace bw
