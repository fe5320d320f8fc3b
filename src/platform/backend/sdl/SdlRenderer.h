#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/IRenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace bw {

/// The drawing shared by the window and the offscreen image: an SDL renderer, the textures
/// made on it and the triangle batches sent to it. Owns the renderer.
class SdlRenderer {
 public:
  /// Takes ownership of `renderer`, which must not be null.
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  SDL_Renderer* Raw() const { return _renderer; }
  bool Software() const { return _software; }

  PixelSize OutputSize() const;
  TextureId CreateTexture(const Image& image);
  TextureId CreateBlankTexture(int width, int height);
  void DestroyTexture(TextureId texture);
  bool UpdateTexture(TextureId texture, int x, int y, const Image& image, int rim);
  void Clear(Color color);
  void DrawTriangles(TextureId texture, std::span<const Vertex2D> vertices, std::span<const int> indices);
  void Present();
  bool ReadPixels(Image& out);

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    /// The same pixels left-right mirrored, for the software renderer (see DrawTriangles).
    SDL_Texture* mirrored = nullptr;
    int width = 0;
    int height = 0;
  };

  /// A picture written into a texture, kept by the software renderer as a texture of its own.
  struct Piece {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    TextureId texture = kNoTexture;
  };

  SDL_Texture* Upload(const Image& image);
  void DrawSoftware(const Texture* t, std::span<const SDL_Vertex> vertices, std::span<const int> indices);
  void DrawFromPieces(const Texture& page, const std::vector<Piece>& pieces, std::span<const int> indices);
  bool Write(SDL_Texture* texture, int x, int y, const Image& image);
  void FlushRun(SDL_Texture* texture);
  bool FitsAfterSplits(const SDL_Vertex* corners, int splits) const;
  void QueueSplit(const SDL_Vertex* corners, int splits);

  SDL_Renderer* _renderer;
  bool _software = false;
  TextureId _nextId = 1;
  std::unordered_map<TextureId, Texture> _textures;
  std::vector<SDL_Vertex> _converted;
  std::vector<std::uint8_t> _converted8;
  std::vector<SDL_Vertex> _run;
  std::vector<int> _runIndices;
  /// The software path's triangles, three corners each, and whether each shows its texture mirrored.
  std::vector<SDL_Vertex> _triangles;
  std::vector<bool> _triangleMirrored;
  /// The texture size and output scale the software filler will see for the batch being drawn.
  int _texelWidth = 0;
  int _texelHeight = 0;
  float _scaleX = 1;
  float _scaleY = 1;
  bool _toldUnsafe = false;
  Image _mirrorScratch;
  Image _padScratch;
  /// Software only: the pictures written into each texture.
  std::unordered_map<TextureId, std::vector<Piece>> _pieces;
  std::vector<SDL_Vertex> _pieceVertices;
  std::vector<int> _pieceIndices;
};

}  // namespace bw
