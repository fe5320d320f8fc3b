#pragma once

namespace bw {

class Scene;

/// The edges of the board in world units: the main camera's design area, the same on every
/// screen (a screen of another shape shows margin beyond them). Without a main camera every
/// edge is 0.
class GameUtils {
 public:
  static float LeftSideOfScreen(const Scene& scene);
  static float RightSideOfScreen(const Scene& scene);
  static float BottomSideOfScreen(const Scene& scene);
  static float TopSideOfScreen(const Scene& scene);
};

}  // namespace bw
