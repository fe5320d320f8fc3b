#include "platform/backend/Backends.h"

#include "platform/backend/sdl/SdlOffscreenBackend.h"
#include "platform/backend/sdl/SdlWindowBackend.h"

namespace bw {

std::unique_ptr<IWindowBackend> Backends::OpenWindow(const WindowOptions& options, std::string* error) {
  return SdlWindowBackend::Open(options, error);
}

std::unique_ptr<IRenderBackend> Backends::CreateOffscreen(int width, int height, std::string* error) {
  return SdlOffscreenBackend::Create(width, height, error);
}

}  // namespace bw
