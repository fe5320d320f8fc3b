#pragma once

#include <memory>
#include <string>

#include "platform/backend/IRenderBackend.h"
#include "platform/backend/sdl/SdlRenderer.h"

struct SDL_Surface;

namespace bw {

/// Draws in software into an image in memory: no window, no display, and SDL's video system
/// is never started, so it runs on a machine with no screen at all.
class SdlOffscreenBackend final : public IRenderBackend {
 public:
  /// Null (and `error` filled) when the size is not positive or memory runs out.
  static std::unique_ptr<SdlOffscreenBackend> Create(int width, int height, std::string* error = nullptr);
  ~SdlOffscreenBackend() override;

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

 private:
  SdlOffscreenBackend(SDL_Surface* surface, std::unique_ptr<SdlRenderer> renderer);

  SDL_Surface* _surface;
  std::unique_ptr<SdlRenderer> _renderer;
};

}  // namespace bw
