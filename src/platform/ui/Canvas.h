#pragma once

#include "platform/backend/IRenderBackend.h"
#include "platform/core/Rect.h"
#include "platform/core/Vec2.h"
#include "platform/scene/Component.h"

namespace bw {

/// The root of a UI tree, drawn over the board in screen space. Its children are laid out in
/// canvas units: reference pixels of a `referenceResolution` screen, y up, origin at the
/// bottom-left. The canvas scales to the real screen by a factor between "fit the width" and
/// "fit the height": `matchWidthOrHeight` 0 keeps the reference width, 1 the reference height,
/// and values between blend the two geometrically. The default, 0.5, keeps a portrait layout
/// whole on both tall phones and squarer tablets.
///
/// The screen size and safe area come from the UI system at the end of every frame (and when it
/// starts); until then the canvas assumes the default window. A canvas must be a root object
/// or stand under objects without rect transforms: canvases do not nest.
class Canvas : public Component {
 public:
  static constexpr int kDefaultPixelWidth = 540;
  static constexpr int kDefaultPixelHeight = 960;

  Vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.5f;
  /// Higher orders are drawn over, and take touches before, lower ones.
  int sortingOrder = 0;

  /// `safeArea` is in screen pixels from the bottom-left corner, y up, as `ISafeAreaSource`
  /// gives it.
  void SetScreen(PixelSize size, const Rect& safeArea);
  PixelSize ScreenSize() const { return _screen; }
  const Rect& SafeArea() const { return _safeArea; }

  /// Screen pixels per canvas unit.
  float ScaleFactor() const;
  /// The canvas's own rectangle size, in canvas units.
  Vec2 Size() const;
  Vec2 CanvasToScreen(Vec2 canvasPoint) const;
  Vec2 ScreenToCanvas(Vec2 screenPoint) const;

 protected:
  ComponentRoster* RosterOf(Engine& engine) final;

 private:
  PixelSize _screen{kDefaultPixelWidth, kDefaultPixelHeight};
  Rect _safeArea{0.0f, 0.0f, static_cast<float>(kDefaultPixelWidth), static_cast<float>(kDefaultPixelHeight)};
};

}  // namespace bw
