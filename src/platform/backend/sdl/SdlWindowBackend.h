#pragma once

#include <memory>
#include <string>

#include "platform/backend/Backends.h"
#include "platform/backend/IWindowBackend.h"
#include "platform/backend/sdl/SdlRenderer.h"

struct SDL_Window;
union SDL_Event;

namespace bw {

/// The game's window: portrait, resizable, high-density aware, drawn with the accelerated
/// renderer where there is one (with vsync when asked) and in software otherwise. Starts SDL's
/// video system for as long as it lives.
class SdlWindowBackend final : public IWindowBackend {
 public:
  /// Null (and `error` filled) when there is no display or the window cannot be made.
  static std::unique_ptr<SdlWindowBackend> Open(const WindowOptions& options, std::string* error = nullptr);
  ~SdlWindowBackend() override;

  PixelSize OutputSize() const override { return _renderer->OutputSize(); }
  TextureId CreateTexture(const Image& image) override { return _renderer->CreateTexture(image); }
  TextureId CreateBlankTexture(int width, int height) override {
    return _renderer->CreateBlankTexture(width, height);
  }
  void DestroyTexture(TextureId texture) override { _renderer->DestroyTexture(texture); }
  bool UpdateTexture(TextureId texture, int x, int y, const Image& image, int rim) override {
    return _renderer->UpdateTexture(texture, x, y, image, rim);
  }
  void Clear(Color color) override { _renderer->Clear(color); }
  void DrawTriangles(TextureId texture, std::span<const Vertex2D> vertices,
                     std::span<const int> indices) override {
    _renderer->DrawTriangles(texture, vertices, indices);
  }
  void Present() override { _renderer->Present(); }
  bool ReadPixels(Image& out) override { return _renderer->ReadPixels(out); }

  void PollEvents(IDeviceEventListener* listener) override;
  bool QuitRequested() const override { return _quitRequested; }
  bool VsyncActive() const override { return _vsync; }
  PixelSize WindowSize() const override;
  WindowPlacement Placement() const override;
  float PixelsPerInch() const override;
  bool Fullscreen() const override;
  void SetFullscreen(bool fullscreen) override;

 private:
  SdlWindowBackend(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer, bool vsync);
  /// Turns one SDL event into the game's terms; false when the game does not care about it.
  bool Translate(const SDL_Event& event, DeviceEvent& out);
  Vec2 PointsToPixels(float x, float y) const;
  void RememberPlacement();

  SDL_Window* _window;
  std::unique_ptr<SdlRenderer> _renderer;
  bool _vsync;
  bool _quitRequested = false;
  WindowPlacement _placement;
};

}  // namespace bw
