#pragma once

#include <functional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/input/TapGesture.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"

namespace bw {

class Graphic;

/// A UI button: a tap on its object clicks it. It is a tap gesture itself, so it needs a graphic
/// with `raycastTarget` on its object (the button's picture) for touches to land on; the
/// graphic is tinted `normalColor`, `pressedColor` while a finger is down on it, and
/// `disabledColor` while it cannot click. It clicks only when `interactable` and every canvas
/// group above it are interactable.
///
/// Graphics on child objects with `raycastTarget` on take the touches that land on them, so
/// a button's label and icons should leave it off (texts do by default).
class Button : public TapGesture {
 public:
  bool interactable = true;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// The graphic the tint goes to; null means the graphic on the button's own object.
  Graphic* targetGraphic = nullptr;

  Button();

  /// Fires once per click, after the listeners added with `AddListener`.
  rx::Observable<rx::Unit> OnClick() const { return _clicked.AsObservable(); }
  /// Calls `listener` on every click for the life of the button; what it captures must live
  /// as long. Scene bindings use it; game code prefers `OnClick` with a disposable it owns.
  void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
  void RemoveAllListeners() { _listeners.clear(); }

  /// True when a click would be taken now.
  bool IsInteractable() const;
  Color CurrentTint() const;
  /// Clicks as a tap would (when interactable): for keys and scripted flows.
  void Press();

 private:
  rx::Subject<rx::Unit> _clicked;
  std::vector<std::function<void()>> _listeners;
};

}  // namespace bw
