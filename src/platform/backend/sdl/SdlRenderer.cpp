#include "platform/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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

// SDL's software triangle filler works in 32-bit ints on target points in half pixels: it keeps
// the third corner's texel times the triangle's doubled area, and the edge sums over the
// triangle's box. Past 2^31 those wrap and it reads texels far outside the texture (a full-frame
// 1080 x 1920 background in a 540 x 960 frame is past it). Half of that leaves room for how it
// rounds.
constexpr std::int64_t kFillerLimit = std::int64_t{1} << 30;
// Further than this from the frame a corner's half-pixel point no longer fits in an int.
constexpr float kFarthestCorner = 1 << 28;
// Each split quarters a triangle; eight take a triangle filling the largest frame, drawn from
// the largest texture, well under the limit.
constexpr int kMostSplits = 8;

/// Which corner the filler can safely take as the third of `corners`, drawn from a texture
/// `width` x `height` at `scale`; -1 when none can.
int SafeThirdCorner(const SDL_Vertex* corners, int width, int height, float scaleX, float scaleY) {
  std::int64_t tx[3], ty[3], px[3], py[3];
  for (int i = 0; i < 3; ++i) {
    float x = corners[i].position.x * scaleX, y = corners[i].position.y * scaleY;
    if (!(std::abs(x) < kFarthestCorner && std::abs(y) < kFarthestCorner)) return -1;
    px[i] = std::int64_t{static_cast<int>(x)} * 2;
    py[i] = std::int64_t{static_cast<int>(y)} * 2;
    tx[i] = static_cast<int>(corners[i].tex_coord.x * static_cast<float>(width));
    ty[i] = static_cast<int>(corners[i].tex_coord.y * static_cast<float>(height));
  }
  // The filler pulls texels on the triangle's far texture edge one texel in.
  for (std::int64_t* t : {tx, ty}) {
    std::int64_t low = std::min({t[0], t[1], t[2]}), high = std::max({t[0], t[1], t[2]});
    if (high > low)
      for (int i = 0; i < 3; ++i)
        if (t[i] == high) --t[i];
  }
  std::int64_t area = std::abs((px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]));
  std::int64_t boxWidth = std::max({px[0], px[1], px[2]}) - std::min({px[0], px[1], px[2]}) + 2;
  std::int64_t boxHeight = std::max({py[0], py[1], py[2]}) - std::min({py[0], py[1], py[2]}) + 2;
  if (2 * boxWidth * boxHeight >= kFillerLimit) return -1;
  int best = 0;
  for (int i = 1; i < 3; ++i)
    if (std::max(tx[i], ty[i]) < std::max(tx[best], ty[best])) best = i;
  return std::max(tx[best], ty[best]) * area < kFillerLimit ? best : -1;
}

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  auto mix = [](Uint8 p, Uint8 q) { return static_cast<Uint8>((p + q + 1) / 2); };
  return {{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
          {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
           mix(a.color.a, b.color.a)},
          {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

/// The four triangles, turning the same way, that `corners` falls into at its edges' midpoints.
std::array<std::array<SDL_Vertex, 3>, 4> Quarters(const SDL_Vertex* c) {
  SDL_Vertex ab = Midpoint(c[0], c[1]), bc = Midpoint(c[1], c[2]), ca = Midpoint(c[2], c[0]);
  return {{{c[0], ab, ca}, {ab, c[1], bc}, {ca, bc, c[2]}, {ab, bc, ca}}};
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
  _triangles.reserve(384);
  _triangleMirrored.reserve(128);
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
  t.width = image.Width();
  t.height = image.Height();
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

TextureId SdlRenderer::CreateBlankTexture(int width, int height) {
  Texture t;
  t.width = width;
  t.height = height;
  // No mirrored copy: the software renderer draws what is written here from pieces of their own.
  t.texture = width > 0 && height > 0 ? SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32,
                                                          SDL_TEXTUREACCESS_STATIC, width, height)
                                      : nullptr;
  if (!t.texture) {
    Log::Error(std::string("the renderer refused a ") + std::to_string(width) + "x" + std::to_string(height) +
               " texture: " + SDL_GetError());
    return kNoTexture;
  }
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  TextureId id = _nextId++;
  _textures.emplace(id, t);
  return id;
}

bool SdlRenderer::Write(SDL_Texture* texture, int x, int y, const Image& image) {
  Uint32 format = 0;
  if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return false;
  const SDL_Rect rect{x, y, image.Width(), image.Height()};
  const int pitch = image.Width() * 4;
  if (format == SDL_PIXELFORMAT_RGBA32) return SDL_UpdateTexture(texture, &rect, image.Bytes(), pitch) == 0;
  // The device keeps its own texel order: the pixels are put in it first.
  _converted8.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(image.Height()));
  if (SDL_ConvertPixels(image.Width(), image.Height(), SDL_PIXELFORMAT_RGBA32, image.Bytes(), pitch, format,
                        _converted8.data(), pitch) != 0)
    return false;
  return SDL_UpdateTexture(texture, &rect, _converted8.data(), pitch) == 0;
}

bool SdlRenderer::UpdateTexture(TextureId texture, int x, int y, const Image& image, int rim) {
  auto it = _textures.find(texture);
  if (it == _textures.end() || image.Empty() || rim < 0) return false;
  const Texture& t = it->second;
  const int w = image.Width(), h = image.Height();
  if (x - rim < 0 || y - rim < 0 || x + w + rim > t.width || y + h + rim > t.height) return false;
  if (_software) {
    // The software filler does its sums in texels of the whole texture, and large sums make it
    // split triangles (see DrawTriangles): drawn from a page, a picture would come out a little
    // unlike itself. So here each picture keeps a texture of its own, and what is drawn from the
    // page is drawn from the picture it falls on.
    auto& pieces = _pieces[texture];
    const int x1 = x - rim, y1 = y - rim, x2 = x + w + rim, y2 = y + h + rim;
    for (auto p = pieces.begin(); p != pieces.end();) {
      bool apart =
          p->x + p->width + rim <= x1 || x2 <= p->x - rim || p->y + p->height + rim <= y1 || y2 <= p->y - rim;
      if (apart) {
        ++p;
        continue;
      }
      DestroyTexture(p->texture);
      p = pieces.erase(p);
    }
    TextureId own = CreateTexture(image);
    if (own == kNoTexture) return false;
    pieces.push_back({x, y, w, h, own});
    return true;
  }
  // A ring of edge pixels around the picture, so filtered draws sample its edges as they would
  // on a texture of its own.
  _padScratch.Resize(w + 2 * rim, h + 2 * rim);
  for (int row = 0; row < _padScratch.Height(); ++row) {
    const int sy = std::clamp(row - rim, 0, h - 1);
    for (int col = 0; col < _padScratch.Width(); ++col)
      _padScratch.Set(col, row, image.At(std::clamp(col - rim, 0, w - 1), sy));
  }
  if (!Write(t.texture, x - rim, y - rim, _padScratch)) {
    Log::Error(std::string("cannot write into a texture: ") + SDL_GetError());
    return false;
  }
  return true;
}

void SdlRenderer::DestroyTexture(TextureId texture) {
  auto pieces = _pieces.find(texture);
  if (pieces != _pieces.end()) {
    for (const Piece& piece : pieces->second) DestroyTexture(piece.texture);
    _pieces.erase(pieces);
  }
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
  if (auto pieces = _pieces.find(texture); pieces != _pieces.end()) {
    DrawFromPieces(*t, pieces->second, indices.first(count));
    return;
  }
  DrawSoftware(t, _converted, indices.first(count));
}

namespace {

/// The coordinate that puts `texel` texels into a texture `size` texels long, as near as a float
/// can and never short of the texel it names: the filler truncates what it is given.
float TexelCoordinate(float texel, int size) {
  const float length = static_cast<float>(size);
  float u = texel / length;
  const int wanted = static_cast<int>(std::floor(texel));
  for (int i = 0; i < 4 && static_cast<int>(std::floor(u * length)) < wanted; ++i)
    u = std::nextafter(u, 2.0f);
  for (int i = 0; i < 4 && static_cast<int>(std::floor(u * length)) > wanted; ++i)
    u = std::nextafter(u, -1.0f);
  return u;
}

}  // namespace

void SdlRenderer::DrawFromPieces(const Texture& page, const std::vector<Piece>& pieces,
                                 std::span<const int> indices) {
  const Piece* current = nullptr;
  _pieceVertices.clear();
  _pieceIndices.clear();
  auto flush = [&] {
    if (current && !_pieceIndices.empty()) {
      auto own = _textures.find(current->texture);
      if (own != _textures.end()) DrawSoftware(&own->second, _pieceVertices, _pieceIndices);
    }
    _pieceVertices.clear();
    _pieceIndices.clear();
  };
  const float width = static_cast<float>(page.width), height = static_cast<float>(page.height);
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const SDL_Vertex* corners[3] = {&_converted[indices[i]], &_converted[indices[i + 1]],
                                    &_converted[indices[i + 2]]};
    const float cx =
        (corners[0]->tex_coord.x + corners[1]->tex_coord.x + corners[2]->tex_coord.x) / 3.0f * width;
    const float cy =
        (corners[0]->tex_coord.y + corners[1]->tex_coord.y + corners[2]->tex_coord.y) / 3.0f * height;
    const Piece* piece = nullptr;
    for (const Piece& p : pieces) {
      if (cx >= p.x - 1 && cx <= p.x + p.width + 1 && cy >= p.y - 1 && cy <= p.y + p.height + 1) {
        piece = &p;
        break;
      }
    }
    if (!piece) continue;  // nothing was written there
    if (piece != current) {
      flush();
      current = piece;
    }
    for (const SDL_Vertex* corner : corners) {
      SDL_Vertex v = *corner;
      v.tex_coord.x =
          TexelCoordinate(corner->tex_coord.x * width - static_cast<float>(piece->x), piece->width);
      v.tex_coord.y =
          TexelCoordinate(corner->tex_coord.y * height - static_cast<float>(piece->y), piece->height);
      _pieceIndices.push_back(static_cast<int>(_pieceVertices.size()));
      _pieceVertices.push_back(v);
    }
  }
  flush();
}

void SdlRenderer::DrawSoftware(const Texture* t, std::span<const SDL_Vertex> vertices,
                               std::span<const int> indices) {
  const std::size_t count = indices.size();

  // SDL's software renderer gets three things wrong. Pairs of triangles that share an edge and
  // cover an upright rectangle are copied as a rectangle, losing turns of the texture; every
  // triangle goes in with corners of its own so none is taken for such a pair. Triangles that
  // show their texture mirrored are filled with one texel; those are drawn from a mirrored copy
  // of the texture instead, whose mapping is not mirrored. And large triangles of large
  // textures overflow its sums (see SafeThirdCorner): each corner order is chosen so the filler
  // works from its smallest texel, and where that is not enough the whole batch is split alike,
  // so edges that triangles share stay shared and no seam opens. Runs keep the order.
  _triangles.clear();
  _triangleMirrored.clear();
  for (std::size_t i = 0; i < count; i += 3) {
    const SDL_Vertex* corners[3] = {&vertices[indices[i]], &vertices[indices[i + 1]],
                                    &vertices[indices[i + 2]]};
    bool mirrored = t && t->mirrored &&
                    Cross(corners[0]->position, corners[1]->position, corners[2]->position) *
                            Cross(corners[0]->tex_coord, corners[1]->tex_coord, corners[2]->tex_coord) <
                        0;
    for (const SDL_Vertex* corner : corners) {
      SDL_Vertex v = *corner;
      // The filler reads texels without bounds, so nothing may point outside the texture.
      v.tex_coord.x = std::clamp(v.tex_coord.x, 0.0f, 1.0f);
      v.tex_coord.y = std::clamp(v.tex_coord.y, 0.0f, 1.0f);
      if (mirrored) v.tex_coord.x = 1.0f - v.tex_coord.x;
      _triangles.push_back(v);
    }
    _triangleMirrored.push_back(mirrored);
  }

  int splits = 0;
  if (t) {
    _texelWidth = t->width;
    _texelHeight = t->height;
    SDL_RenderGetScale(_renderer, &_scaleX, &_scaleY);
    for (std::size_t i = 0; i < _triangles.size(); i += 3)
      while (splits < kMostSplits && !FitsAfterSplits(&_triangles[i], splits)) ++splits;
  }

  _run.clear();
  _runIndices.clear();
  bool runMirrored = false;
  for (std::size_t i = 0; i < _triangles.size(); i += 3) {
    bool mirrored = _triangleMirrored[i / 3];
    if (mirrored != runMirrored) {
      FlushRun(t ? (runMirrored ? t->mirrored : t->texture) : nullptr);
      runMirrored = mirrored;
    }
    if (t) {
      QueueSplit(&_triangles[i], splits);
    } else {
      for (int k = 0; k < 3; ++k) {
        _runIndices.push_back(static_cast<int>(_run.size()));
        _run.push_back(_triangles[i + k]);
      }
    }
  }
  FlushRun(t ? (runMirrored ? t->mirrored : t->texture) : nullptr);
}

bool SdlRenderer::FitsAfterSplits(const SDL_Vertex* corners, int splits) const {
  if (splits == 0) return SafeThirdCorner(corners, _texelWidth, _texelHeight, _scaleX, _scaleY) >= 0;
  for (const auto& quarter : Quarters(corners))
    if (!FitsAfterSplits(quarter.data(), splits - 1)) return false;
  return true;
}

void SdlRenderer::QueueSplit(const SDL_Vertex* corners, int splits) {
  if (splits > 0) {
    for (const auto& quarter : Quarters(corners)) QueueSplit(quarter.data(), splits - 1);
    return;
  }
  int third = SafeThirdCorner(corners, _texelWidth, _texelHeight, _scaleX, _scaleY);
  if (third < 0) {
    // Drawn, it would show memory that is not the texture, or bring the process down.
    if (!_toldUnsafe)
      Log::Error("a triangle too large or too far off the frame for the software renderer is left out");
    _toldUnsafe = true;
    return;
  }
  for (int k = 1; k <= 3; ++k) {
    _runIndices.push_back(static_cast<int>(_run.size()));
    _run.push_back(corners[(third + k) % 3]);
  }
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
