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

  /// The board's width over its height: 9 × 16 units, the shape of the 1080×1920 reference.
  static constexpr float kDesignAspect = 9.0f / 16.0f;

  /// Half the board's height in world units: the board is 16 units tall and
  /// `orthographicSize × kDesignAspect` units to either side of the centre. The camera shows at
  /// least that much on every screen; a wider screen adds board at the sides, a taller one above
  /// and below. Sizes at or below zero are a mistake; they count as a tiny view.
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
  /// What the camera sees, in world units: the design area widened or heightened to the
  /// screen's shape, never cut.
  Rect VisibleWorldRect() const;
  /// The design area around the camera's position, in world units, the same on every screen.
  /// Rules of play (the lost-run frame, the off-screen check) use this, never what is visible.
  Rect DesignWorldRect() const;
  /// True when `bounds` touches or overlaps the visible rect.
  bool IsVisible(const Rect& bounds) const;

 protected:
  ComponentRoster* RosterOf(Engine& engine) final;

 private:
  float DesignHalfHeight() const;
  /// The visible half-height: the design's, or more when the screen is taller than the design.
  float HalfHeight() const;

  int _pixelWidth = kDefaultPixelWidth;
  int _pixelHeight = kDefaultPixelHeight;
};

}  // namespace bw
