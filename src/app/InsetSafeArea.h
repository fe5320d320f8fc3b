#pragma once

#include "platform/ui/ISafeAreaSource.h"

namespace bw {

/// Insets from the screen's edges in reference pixels (of the 1080×1920 portrait layout).
struct SafeAreaInsets {
  float top = 0.0f;
  float bottom = 0.0f;
  float left = 0.0f;
  float right = 0.0f;

  constexpr bool operator==(const SafeAreaInsets&) const = default;
};

/// The safe area of a screen with fixed insets: a desktop window has none, a test or a
/// screenshot simulates a phone's notch with `--safe-area`. Insets in reference pixels scale
/// with the screen the way the UI does, so "120 at the top" hides the same part of the layout
/// at every size.
class InsetSafeArea : public ISafeAreaSource {
 public:
  explicit InsetSafeArea(SafeAreaInsets insets = {}) : _insets(insets) {}
  void SetInsets(SafeAreaInsets insets) { _insets = insets; }
  const SafeAreaInsets& Insets() const { return _insets; }
  /// Insets that leave no room are cut to the screen: the area is never negative.
  Rect SafeArea(PixelSize screen) const override;

 private:
  SafeAreaInsets _insets;
};

}  // namespace bw
