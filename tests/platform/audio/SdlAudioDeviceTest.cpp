#include <gtest/gtest.h>

#include <cstdlib>

#include "WavFile.h"
#include "platform/audio/AudioClips.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/services/ServiceTestFolder.h"

namespace bw {
namespace {

// Runs on SDL's dummy audio driver, so SDL_mixer really mixes but nothing is heard; a driver
// chosen by whoever runs the tests is kept.
TEST(SdlAudioDevice, LoadsPlaysAndStopsWavClips) {
#if !defined(_WIN32)
  setenv("SDL_AUDIODRIVER", "dummy", 0);
#endif
  test::ServiceTestFolder folder;
  folder.Write("Hit.wav", test::WavFile(0.5));
  folder.Write("Broken.wav", "RIFF....WAVEjunk");
  SdlAudioDevice device;
  if (!device.IsOpen()) GTEST_SKIP() << "no audio output on this machine";
  {
    AudioClips clips(device, folder.Path());
    auto clip = clips.Get("Hit");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.5f, 0.01f);

    AudioVoice first = device.Play(*clip, 0.5f, false);
    AudioVoice second = device.Play(*clip, 1.0f, true);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(device.IsPlaying(first));
    device.Stop(first);
    EXPECT_FALSE(device.IsPlaying(first));
    EXPECT_TRUE(device.IsPlaying(second));

    // A stopped handle must not reach the sound that took its channel.
    AudioVoice third = device.Play(*clip, 1.0f, true);
    ASSERT_TRUE(third);
    device.Stop(first);
    EXPECT_TRUE(device.IsPlaying(third));

    device.PlayMusic(*clip, 0.3f, true);
    EXPECT_TRUE(device.IsMusicPlaying());
    device.StopMusic();
    EXPECT_FALSE(device.IsMusicPlaying());

    CapturedLog log;
    EXPECT_EQ(clips.Get("Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.wav"));
  }
}

}  // namespace
}  // namespace bw
