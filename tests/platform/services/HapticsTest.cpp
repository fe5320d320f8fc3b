#include <gtest/gtest.h>

#include "platform/backend/sdl/SdlHaptics.h"
#include "platform/services/RecordingHaptics.h"

namespace bw {
namespace {

TEST(Haptics, RecordingMotorKeepsEveryPulseInOrder) {
  RecordingHaptics haptics;
  IHaptics& motor = haptics;
  motor.PlayPreset(EHapticPreset::SoftImpact);
  motor.PlayEmphasis(0.05f, 0.1f);
  motor.PlayPreset(EHapticPreset::Failure);
  motor.Vibrate();
  motor.PlayEmphasis(3.0f, -1.0f);
  motor.PlayPreset(EHapticPreset::LightImpact);

  EXPECT_EQ(haptics.Presets(), (std::vector<EHapticPreset>{EHapticPreset::SoftImpact, EHapticPreset::Failure,
                                                           EHapticPreset::LightImpact}));
  const auto& pulses = haptics.Pulses();
  ASSERT_EQ(pulses.size(), 6u);
  EXPECT_EQ(pulses[1].kind, RecordingHaptics::EKind::Emphasis);
  EXPECT_FLOAT_EQ(pulses[1].amplitude, 0.05f);
  EXPECT_FLOAT_EQ(pulses[1].frequency, 0.1f);
  EXPECT_EQ(pulses[3].kind, RecordingHaptics::EKind::Vibrate);
  EXPECT_FLOAT_EQ(pulses[4].amplitude, 1.0f);
  EXPECT_FLOAT_EQ(pulses[4].frequency, 0.0f);
}

TEST(Haptics, SdlRumblesKeepTheirMeaning) {
  // The faint step of the rotation handle must stay fainter than any impact, and a lost run
  // the strongest and longest pulse.
  const auto faint = SdlHaptics::EmphasisRumble(0.05f, 0.1f);
  const auto soft = SdlHaptics::PresetRumble(EHapticPreset::SoftImpact);
  const auto light = SdlHaptics::PresetRumble(EHapticPreset::LightImpact);
  const auto failure = SdlHaptics::PresetRumble(EHapticPreset::Failure);
  EXPECT_LT(faint.strength, light.strength);
  EXPECT_LT(light.strength, soft.strength);
  EXPECT_LT(soft.strength, failure.strength);
  EXPECT_GT(failure.milliseconds, soft.milliseconds);
  EXPECT_EQ(SdlHaptics::EmphasisRumble(2.0f, 0.5f).strength, 1.0f);
  // With no motor (as on this machine) every call is harmless.
  SdlHaptics haptics;
  haptics.PlayPreset(EHapticPreset::Failure);
  haptics.Vibrate();
}

}  // namespace
}  // namespace bw
