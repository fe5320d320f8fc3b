#pragma once

#include "platform/backend/IRenderBackend.h"
#include "platform/core/Rect.h"
#include "platform/core/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/EnumNames.h"

namespace bw {

/// How a canvas meets a screen of another shape than its reference.
enum class EScreenMatchMode {
  /// The whole reference rectangle stays on screen at the largest scale that fits; the screen
  /// adds room at the sides or above and below. One canvas unit then covers as much of the
  /// screen as the board's cameras give a reference pixel, so the UI stays in register with
  /// the board on every shape.
  Expand,
  /// A blend between keeping the reference width and the reference height
  /// (`matchWidthOrHeight`).
  MatchWidthOrHeight,
};

template <>
struct EnumNames<EScreenMatchMode> {
  static constexpr std::pair<EScreenMatchMode, const char*> kEntries[] = {
      {EScreenMatchMode::Expand, "Expand"}, {EScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"}};
};

/// The root of a UI tree, drawn over the board in screen space. Its children are laid out in
/// canvas units: reference pixels of a `referenceResolution` screen, y up, origin at the
/// bottom-left. By default (`screenMatchMode` Expand) the canvas scales so that the whole
/// reference rectangle fits the screen, and the canvas is larger than the reference along the
/// other side. In MatchWidthOrHeight mode it scales by a factor between "fit the width" and "fit
/// the height": `matchWidthOrHeight` 0 keeps the reference width, 1 the reference height, and
/// values between blend the two geometrically.
///
/// The screen size and safe area come from the UI system at the end of every frame (and when it
/// starts); until then the canvas assumes the default window. A canvas must be a root object
/// or stand under objects without rect transforms: canvases do not nest.
class Canvas : public Component {
 public:
  static constexpr int kDefaultPixelWidth = 540;
  static constexpr int kDefaultPixelHeight = 960;

  Vec2 referenceResolution{1080.0f, 1920.0f};
  EScreenMatchMode screenMatchMode = EScreenMatchMode::Expand;
  float matchWidthOrHeight = 0.5f;
  /// Higher orders are drawn over, and take touches before, lower ones.
  int sortingOrder = 0;

  /// `safeArea` is in screen pixels from the bottom-left corner, y up, as `ISafeAreaSource`
  /// gives it.
  void SetScreen(PixelSize size, const Rect& safeArea);
  PixelSize ScreenSize() const { return _screen; }
  /// False until the UI system has told the canvas its screen: the size and safe area are the
  /// default window's until then.
  bool HasScreen() const { return _hasScreen; }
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
  bool _hasScreen = false;
  Rect _safeArea{0.0f, 0.0f, static_cast<float>(kDefaultPixelWidth), static_cast<float>(kDefaultPixelHeight)};
};

}  // namespace bw
