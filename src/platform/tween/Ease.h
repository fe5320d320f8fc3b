#pragma once

#include <cstdint>

namespace bw {

/// How a tween spreads its change over its duration.
enum class EEase : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The ease a tween gets when none is named: fast at first, settling gently.
inline constexpr EEase kDefaultEase = EEase::OutQuad;

/// The eased fraction for a time fraction `t` in [0, 1]. Every ease maps 0 to 0 and 1 to 1;
/// the back and elastic eases overshoot in between.
float EvaluateEase(EEase ease, float t);

}  // namespace bw
