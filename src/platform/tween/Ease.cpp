/*
 * Turns a time fraction into an eased fraction with closed-form curves, one switch case per ease.
 * Fractions at or beyond either end return exactly 0 or 1 before any formula runs. The in-out
 * cases join two half-size curves at t = 0.5, and the three bounce cases reshape one piecewise
 * helper. Nothing here keeps state, so calls do not depend on each other.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/core/MathUtil.h"

namespace bw {

namespace {

// Sets how far the back eases overshoot: InBack dips to about -0.1 near t = 0.42, and OutBack
// mirrors that with a peak of about 1.1.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;
// Multiplied by 10t inside the sine, this gives one full swing per 0.3 of t; the in-out version
// multiplies 20t and swings once per 0.225.
constexpr float kElasticPeriod = 2.0f * math::kPi / 3.0f;
constexpr float kElasticPeriodInOut = 2.0f * math::kPi / 4.5f;

// Four parabolas that meet at the value 1. Since n equals d squared, the first reaches 1 at t =
// 1/d; each later one is shifted to its own centre and raised so that both its edges touch 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    // For t = 0.5 the shifted t is about -0.045, which gives 0.0156 + 0.75 = 0.766.
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float EvaluateEase(EEase ease, float t) {
  // The exits are needed because some curves miss their ends: InExpo would give about 0.001 at 0,
  // and OutExpo about 0.999 at 1.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case EEase::Linear:
      return t;
    case EEase::InSine:
      return 1.0f - std::cos(t * math::kPi * 0.5f);
    case EEase::OutSine:
      return std::sin(t * math::kPi * 0.5f);
    case EEase::InOutSine:
      return -(std::cos(math::kPi * t) - 1.0f) * 0.5f;
    case EEase::InQuad:
      return t * t;
    case EEase::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case EEase::InOutQuad:
      // In the second half -2t + 2 falls from 1 to 0, so t = 0.75 gives 1 - 0.25 * 0.5 = 0.875.
      return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
    case EEase::InCubic:
      return t * t * t;
    case EEase::OutCubic:
      return 1.0f - std::pow(1.0f - t, 3.0f);
    case EEase::InOutCubic:
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
    case EEase::InQuart:
      return t * t * t * t;
    case EEase::OutQuart:
      return 1.0f - std::pow(1.0f - t, 4.0f);
    case EEase::InOutQuart:
      return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) * 0.5f;
    case EEase::InExpo:
      return std::pow(2.0f, 10.0f * t - 10.0f);
    case EEase::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case EEase::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                      : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
    case EEase::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case EEase::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case EEase::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                      : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) * 0.5f;
    case EEase::InBack:
      return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
    case EEase::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
    }
    case EEase::InOutBack: {
      constexpr float c = kBackOvershootInOut;
      return t < 0.5f
                 ? (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) * 0.5f
                 : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) * 0.5f;
    }
    case EEase::InElastic:
      // The 10.75 phase puts the sine at -1 when t = 1, so the curve lands on 1.
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElasticPeriod);
    case EEase::OutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElasticPeriod) + 1.0f;
    case EEase::InOutElastic:
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) *
                          std::sin((20.0f * t - 11.125f) * kElasticPeriodInOut)) *
                            0.5f
                      : (std::pow(2.0f, -20.0f * t + 10.0f) *
                         std::sin((20.0f * t - 11.125f) * kElasticPeriodInOut)) *
                                0.5f +
                            1.0f;
    case EEase::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case EEase::OutBounce:
      return OutBounce(t);
    case EEase::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                      : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
  }
  // Reached only by a value that is not a listed ease; it plays as linear.
  return t;
}

}  // namespace bw
