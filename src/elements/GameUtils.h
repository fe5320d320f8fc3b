#pragma once

namespace bw {

class Scene;

/// The edges of the visible board in world units, read from the scene's main camera (which is
/// orthographic). Without a main camera every edge is 0.
class GameUtils {
 public:
  static float LeftSideOfScreen(const Scene& scene);
  static float RightSideOfScreen(const Scene& scene);
  static float BottomSideOfScreen(const Scene& scene);
  static float TopSideOfScreen(const Scene& scene);
};

}  // namespace bw
