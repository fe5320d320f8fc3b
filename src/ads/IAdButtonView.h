#pragma once

namespace bw {

/// The look of the rewarded-video button: the UI button and its canvas group, which the UI layer
/// provides. The button's logic drives it and never reads it back.
class IAdButtonView {
 public:
  virtual ~IAdButtonView() = default;
  virtual void SetInteractable(bool interactable) = 0;
  virtual void SetAlpha(float alpha) = 0;
};

}  // namespace bw
