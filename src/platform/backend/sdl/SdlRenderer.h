#pragma once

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
  void DestroyTexture(TextureId texture);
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

  SDL_Texture* Upload(const Image& image);
  void FlushRun(SDL_Texture* texture);
  bool FitsAfterSplits(const SDL_Vertex* corners, int splits) const;
  void QueueSplit(const SDL_Vertex* corners, int splits);

  SDL_Renderer* _renderer;
  bool _software = false;
  TextureId _nextId = 1;
  std::unordered_map<TextureId, Texture> _textures;
  std::vector<SDL_Vertex> _converted;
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
};

}  // namespace bw
