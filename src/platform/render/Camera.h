#pragma once

#include "platform/core/Color.h"
#include "platform/core/Rect.h"
#include "platform/core/Vec2.h"
#include "platform/scene/Component.h"

namespace bw {

class Engine;
class Scene;

/// An orthographic view of the board, centred on its object's position. Screen points are
/// pixels of the drawing target with the origin at the top-left corner and y growing
/// downwards (the same convention as pointer input); world points are units with y up.
///
/// The camera's object may not be rotated or scaled: the view follows its position only.
/// The pixel size is the drawing target's; the render system keeps it current every frame and
/// when a scene is prepared, so conversions made at creation already see the real screen.
class Camera : public Component {
 public:
  /// The tag that makes a camera the main camera.
  static constexpr const char* kMainCameraTag = "MainCamera";
  /// The pixel size a camera has before any render system told it the real one: the default
  /// window.
  static constexpr int kDefaultPixelWidth = 540;
  static constexpr int kDefaultPixelHeight = 960;

  /// Half the visible height in world units. The board is 16 units tall. Sizes at or below
  /// zero are a mistake; they count as a tiny view.
  float orthographicSize = 8.0f;
  Color backgroundColor = Color::Black();
  /// Game code that needs a flat view (the screen-edge frame) checks it; every camera is drawn
  /// orthographically whatever it says.
  bool orthographic = true;

  /// The enabled camera on the first active object tagged "MainCamera" in `scene`, or null.
  /// Taken from the engine's enabled cameras when the scene runs in one; no frame searches it.
  static Camera* Main(const Scene& scene);
  /// The main camera of the engine's active scene, else of its lasting scene, or null.
  static Camera* Main(Engine& engine);

  int PixelWidth() const { return _pixelWidth; }
  int PixelHeight() const { return _pixelHeight; }
  /// Sizes below one pixel count as one.
  void SetPixelSize(int width, int height);

  /// World units per pixel are the same along both axes: the visible width follows the
  /// screen's aspect ratio.
  float PixelsPerUnit() const;
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec2 world) const;
  /// What the camera sees, in world units: half-width is orthographicSize × width ÷ height.
  Rect VisibleWorldRect() const;
  /// True when `bounds` touches or overlaps the visible rect.
  bool IsVisible(const Rect& bounds) const;

 protected:
  ComponentRoster* RosterOf(Engine& engine) final;

 private:
  float HalfHeight() const;

  int _pixelWidth = kDefaultPixelWidth;
  int _pixelHeight = kDefaultPixelHeight;
};

}  // namespace bw
