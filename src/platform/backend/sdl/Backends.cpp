/*
 * Makes the SDL implementations behind the platform's interfaces and asks SDL about the system the
 * game runs on. Each factory hands its object to the caller, who owns it. The window and offscreen
 * makers pass `error` on to the class that does the opening. The folder and locale queries copy
 * SDL's answer, free it, and return something empty when SDL has none.
 */
#include "platform/backend/Backends.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SdlHaptics.h"
#include "platform/backend/sdl/SdlOffscreenBackend.h"
#include "platform/backend/sdl/SdlUrlOpener.h"
#include "platform/backend/sdl/SdlWindowBackend.h"
#include "platform/core/Log.h"

namespace bw {

std::unique_ptr<IWindowBackend> Backends::OpenWindow(const WindowOptions& options, std::string* error) {
  return SdlWindowBackend::Open(options, error);
}

std::unique_ptr<IRenderBackend> Backends::CreateOffscreen(int width, int height, std::string* error) {
  return SdlOffscreenBackend::Create(width, height, error);
}

std::unique_ptr<IAudioDevice> Backends::OpenAudio() { return std::make_unique<SdlAudioDevice>(); }

std::unique_ptr<IHaptics> Backends::OpenHaptics() { return std::make_unique<SdlHaptics>(); }

std::unique_ptr<IUrlOpener> Backends::OpenUrlOpener() { return std::make_unique<SdlUrlOpener>(); }

std::string Backends::UserDataFolder() {
#if defined(__unix__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  // The device's folder comes from XDG_DATA_HOME as it stands, so an empty one would put the
  // saves in /Ballworks/Ballworks and a relative one would follow the working folder. The
  // desktop's rules say to ignore both: the data folder's own fallback then answers.
  if (const char* dataHome = std::getenv("XDG_DATA_HOME");
      dataHome && !std::filesystem::path(dataHome).is_absolute())
    return {};
#endif
  // SDL also creates the folder when it is missing, and ends the path with a separator.
  char* path = SDL_GetPrefPath("Ballworks", "Ballworks");
  if (!path) return {};
  std::string folder(path);
  SDL_free(path);
  return folder;
}

void Backends::UsePlatformLog() {
  Log::SetSink([](LogLevel level, std::string_view line) {
    // A string_view need not end in a zero byte, so its length goes along as the precision, which
    // must be an int. The fixed format also keeps a '%' in the line from being read as a
    // conversion.
    int length = static_cast<int>(line.size());
    switch (level) {
      case LogLevel::Info:
        SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%.*s", length, line.data());
        break;
      case LogLevel::Warning:
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%.*s", length, line.data());
        break;
      case LogLevel::Error:
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%.*s", length, line.data());
        break;
    }
  });
}

std::vector<std::string> Backends::PreferredLocales() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return out;
  // The array ends with an entry whose language is null.
  for (SDL_Locale* l = locales; l->language; ++l) {
    std::string code = l->language;
    // The country may be null: "en" with "US" gives "en-US", without it just "en".
    if (l->country) code += std::string("-") + l->country;
    out.push_back(std::move(code));
  }
  // One free releases the array together with its strings, so the codes are copied before it.
  SDL_free(locales);
  return out;
}

}  // namespace bw
