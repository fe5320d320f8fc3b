#include "platform/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"

namespace bw {
namespace {

SDL_Color ToSdl(Color c) {
  Rgba8 p = Rgba8::FromColor(c);
  return {p.r, p.g, p.b, p.a};
}

SDL_Vertex ToSdl(const Vertex2D& v) {
  return {{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
}

float Cross(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(_renderer, &info) == 0) _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  _textures.reserve(64);
  _converted.reserve(256);
  _run.reserve(384);
  _runIndices.reserve(384);
}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, t] : _textures) {
    SDL_DestroyTexture(t.texture);
    if (t.mirrored) SDL_DestroyTexture(t.mirrored);
  }
  SDL_DestroyRenderer(_renderer);
}

PixelSize SdlRenderer::OutputSize() const {
  PixelSize size;
  SDL_GetRendererOutputSize(_renderer, &size.width, &size.height);
  return size;
}

SDL_Texture* SdlRenderer::Upload(const Image& image) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.Bytes()), image.Width(),
                                         image.Height(), 32, image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

TextureId SdlRenderer::CreateTexture(const Image& image) {
  if (image.Empty()) {
    Log::Error("cannot make a texture of an empty image");
    return kNoTexture;
  }
  Texture t;
  t.texture = Upload(image);
  if (!t.texture) {
    Log::Error(std::string("the renderer refused a ") + std::to_string(image.Width()) + "x" +
               std::to_string(image.Height()) + " texture: " + SDL_GetError());
    return kNoTexture;
  }
  if (_software) {
    _mirrorScratch.Resize(image.Width(), image.Height());
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) _mirrorScratch.Set(image.Width() - 1 - x, y, image.At(x, y));
    t.mirrored = Upload(_mirrorScratch);
  }
  TextureId id = _nextId++;
  _textures.emplace(id, t);
  return id;
}

void SdlRenderer::DestroyTexture(TextureId texture) {
  auto it = _textures.find(texture);
  if (it == _textures.end()) return;
  SDL_DestroyTexture(it->second.texture);
  if (it->second.mirrored) SDL_DestroyTexture(it->second.mirrored);
  _textures.erase(it);
}

void SdlRenderer::Clear(Color color) {
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
  SDL_RenderClear(_renderer);
}

void SdlRenderer::DrawTriangles(TextureId texture, std::span<const Vertex2D> vertices,
                                std::span<const int> indices) {
  std::size_t count = indices.size() - indices.size() % 3;
  if (count == 0) return;
  const Texture* t = nullptr;
  if (texture != kNoTexture) {
    auto it = _textures.find(texture);
    if (it == _textures.end()) return;
    t = &it->second;
  }
  for (int i : indices) {
    if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) return;
  }
  _converted.clear();
  for (const Vertex2D& v : vertices) _converted.push_back(ToSdl(v));
  if (!_software) {
    SDL_RenderGeometry(_renderer, t ? t->texture : nullptr, _converted.data(),
                       static_cast<int>(_converted.size()), indices.data(), static_cast<int>(count));
    return;
  }

  // SDL's software renderer gets two things wrong. Pairs of triangles that share an edge and
  // cover an upright rectangle are copied as a rectangle, losing turns of the texture; every
  // triangle goes in with corners of its own so none is taken for such a pair. And triangles
  // that show their texture mirrored are filled with one texel; those are drawn from a
  // mirrored copy of the texture instead, whose mapping is not mirrored. Runs keep the order.
  _run.clear();
  _runIndices.clear();
  bool runMirrored = false;
  for (std::size_t i = 0; i < count; i += 3) {
    const SDL_Vertex* corners[3] = {&_converted[indices[i]], &_converted[indices[i + 1]],
                                    &_converted[indices[i + 2]]};
    bool mirrored = t && t->mirrored &&
                    Cross(corners[0]->position, corners[1]->position, corners[2]->position) *
                            Cross(corners[0]->tex_coord, corners[1]->tex_coord, corners[2]->tex_coord) <
                        0;
    if (mirrored != runMirrored) {
      FlushRun(t ? (runMirrored ? t->mirrored : t->texture) : nullptr);
      runMirrored = mirrored;
    }
    for (const SDL_Vertex* corner : corners) {
      SDL_Vertex v = *corner;
      if (mirrored) v.tex_coord.x = 1.0f - v.tex_coord.x;
      _runIndices.push_back(static_cast<int>(_run.size()));
      _run.push_back(v);
    }
  }
  FlushRun(t ? (runMirrored ? t->mirrored : t->texture) : nullptr);
}

void SdlRenderer::FlushRun(SDL_Texture* texture) {
  if (_runIndices.empty()) return;
  SDL_RenderGeometry(_renderer, texture, _run.data(), static_cast<int>(_run.size()), _runIndices.data(),
                     static_cast<int>(_runIndices.size()));
  _run.clear();
  _runIndices.clear();
}

void SdlRenderer::Present() { SDL_RenderPresent(_renderer); }

bool SdlRenderer::ReadPixels(Image& out) {
  PixelSize size = OutputSize();
  out.Resize(size.width, size.height);
  if (out.Empty()) return true;
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.Bytes(), size.width * 4) != 0) {
    Log::Error(std::string("cannot read back the drawn frame: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace bw
