#pragma once

namespace bw {

class Scene;
class SpriteCache;

/// A small scene made in code, for seeing that the board is drawn right: a main camera at the
/// origin (half-height 8, background 26/31/51) and, in world units,
/// - a red 2 × 2 square at (−2.5, 4.5) and a green disc of diameter 2 at (2.5, 4.5);
/// - a blue 3 × 0.8 bar at (0, 1) turned 90 degrees, so it stands upright;
/// - a yellow 2 × 2 square at (−1.5, −2), sorting order 1, made before a magenta one at
///   (−2.5, −2), order 0: the yellow one covers their overlap;
/// - the sprite "Sprites/test/Quadrants" (red, green / blue, white) at (2.5, −2), three times
///   its size and mirrored left to right;
/// - a half-transparent white 2 × 1 bar at (0, −5.5).
class TestScene {
 public:
  static constexpr const char* kName = "TestScene";
  static void Build(Scene& scene, SpriteCache& sprites);
};

}  // namespace bw
