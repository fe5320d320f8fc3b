/*
 * Tests the SDL sound device and its header reader on real files: WAVs made on the spot, the clips
 * among the assets, and deliberately damaged ones. AudioClips asks the device for a clip, which
 * needs a readable header, and playing it gives a voice handle used to query or stop that sound.
 * The driver variable has to be set before a device is constructed, since SDL reads it when audio
 * opens. Where no device opens, the checks that need one are skipped.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "WavFile.h"
#include "platform/audio/AudioClips.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SoundHeader.h"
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
  // Begins like a WAV but has no format or sample data, so loading it must fail with an error that
  // names the file.
  folder.Write("Broken.wav", "RIFF....WAVEjunk");
  // Declared outside the block below, so the clips and their cache are gone before the device
  // closes.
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

// Clips are decoded when first played, not when loaded: their header alone gives the length,
// and tells a broken file from a good one.
TEST(SdlAudioDevice, TheHeaderGivesEveryShippedClipTheLengthItsSamplesHave) {
#if !defined(_WIN32)
  setenv("SDL_AUDIODRIVER", "dummy", 0);
#endif
  SdlAudioDevice device;
  if (!device.IsOpen()) GTEST_SKIP() << "no audio output on this machine";
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_TRUE(Mix_QuerySpec(&frequency, &format, &channels));
  // Mix_LoadWAV converts samples to the format the mixer opened with, so its byte count is divided
  // by that format's rate, not the file's. At 44100 Hz, stereo, 16 bits, that is 44100 * 2 * 2 =
  // 176400 bytes a second.
  const double bytesPerSecond = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  int checked = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(BALLWORKS_ASSETS_DIR) + "/audio")) {
    if (entry.path().extension() != ".ogg" && entry.path().extension() != ".wav") continue;
    SCOPED_TRACE(entry.path().string());
    std::string error;
    auto header = ReadSoundHeader(entry.path(), &error);
    ASSERT_TRUE(header) << error;
    Mix_Chunk* chunk = Mix_LoadWAV(entry.path().string().c_str());
    ASSERT_TRUE(chunk) << Mix_GetError();
    EXPECT_NEAR(header->lengthSeconds, chunk->alen / bytesPerSecond, 0.01);
    Mix_FreeChunk(chunk);
    ++checked;
  }
  // Keeps the test from passing on a folder where it found next to nothing to compare.
  EXPECT_GT(checked, 5);
}

TEST(SdlAudioDevice, BrokenHeadersAreRefusedAtLoadAndUndecodableSamplesAtFirstPlay) {
#if !defined(_WIN32)
  setenv("SDL_AUDIODRIVER", "dummy", 0);
#endif
  using namespace std::string_literals;
  test::ServiceTestFolder folder;
  std::string wav = test::WavFile(0.25);
  // Contents with zero bytes inside are std::string literals, as a plain C string would end at the
  // first zero. ZeroRate.wav blanks bytes 24 to 27, where WavFile puts the sample rate. The two
  // files not refused have a whole header, even though Cut.wav lacks half its bytes.
  struct Case {
    const char* name;
    std::string contents;
    bool refused;
  } cases[] = {
      {"Empty.wav", "", true},
      {"NoFormat.wav", "RIFF\x10\0\0\0WAVEdata\x04\0\0\0abcd"s, true},
      {"ZeroRate.wav", wav.substr(0, 24) + std::string(4, '\0') + wav.substr(28), true},
      {"CutOgg.ogg", "OggS\0\x02\0\0\0\0"s, true},
      {"Whole.wav", wav, false},
      {"Cut.wav", wav.substr(0, wav.size() / 2), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto path = folder.Write(c.name, c.contents);
    auto header = ReadSoundHeader(path);
    EXPECT_EQ(!header, c.refused);
  }
  EXPECT_NEAR(ReadSoundHeader(folder.Path() / "Whole.wav")->lengthSeconds, 0.25f, 0.001f);
  // WavFile(0.25) is 5512 samples, 11068 bytes with its header. Half is 5534 bytes, of which 5490
  // are samples: 2745 of them, or about 0.1245 s, although the header still promises the full
  // length.
  EXPECT_NEAR(ReadSoundHeader(folder.Path() / "Cut.wav")->lengthSeconds, 0.125f, 0.002f)
      << "a file cut short counts the samples it holds";

  SdlAudioDevice device;
  if (!device.IsOpen()) GTEST_SKIP() << "no audio output on this machine";
  // An Ogg file whose header reads well but whose packets are noise.
  std::string ogg;
  {
    std::ifstream in(std::string(BALLWORKS_ASSETS_DIR) + "/audio/Click.ogg", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    ogg = all.str();
  }
  // Also keeps the size() - 200 below from wrapping round.
  ASSERT_GT(ogg.size(), 200u);
  std::string noisy = ogg.substr(0, 58);
  // The first 58 bytes stay, everything after them is overwritten with a byte pattern, and the
  // original's last 200 bytes are then added again, so the file ends as the real one does.
  for (std::size_t i = 58; i < ogg.size(); ++i) noisy += static_cast<char>(i * 7);
  noisy += ogg.substr(ogg.size() - 200);
  AudioClips clips(device, folder.Write("Noise.ogg", noisy).parent_path());
  CapturedLog log;
  auto clip = clips.Get("Noise");
  ASSERT_NE(clip, nullptr) << "its header passes";
  EXPECT_FALSE(device.Play(*clip, 1.0f, false));
  EXPECT_FALSE(device.Play(*clip, 1.0f, false));
  // The second Play fails as well but adds no line, so a failed decode is not reported each time a
  // sound is asked for.
  EXPECT_EQ(log.Lines().size(), 1u) << "told once";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Noise.ogg"));
}

}  // namespace
}  // namespace bw
