/*
 * Drives AudioSource components through an Engine and a Scene, with a RecordingAudioDevice in
 * place of real sound output. The fixture writes short WAV files, AudioClips turns paths into
 * clips, and the sources reach both through the PlatformServices handed to the engine. Tests then
 * read the recorded calls by kind and in order, and match a stop to its play by the voice both
 * carry. The device's clock is the engine's time, so a sound runs out only as frames are run.
 */
#include <gtest/gtest.h>

#include "WavFile.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ServiceTestFolder.h"

namespace bw {
namespace {

using ECall = RecordingAudioDevice::ECall;

class AudioSourceTest : public ::testing::Test {
 protected:
  // The clips can take the device and folder here because both are declared before them. The clock
  // is set in the body instead: the engine is declared after the device and does not exist yet
  // when the device is built.
  AudioSourceTest() : clips(device, folder.Path()) {
    device.SetClock(&engine.GetTime());
    folder.Write("Ball/Hit.wav", test::WavFile(0.5));
    folder.Write("Panel/Count.wav", test::WavFile(1.0));
    folder.Write("Music/Theme.wav", test::WavFile(2.0));
    services.Audio = &device;
    services.Clips = &clips;
    engine.SetServices(&services);
    scene = &engine.SetActiveScene(std::make_unique<Scene>("T"));
    scene->StartScene();
  }

  // Speakers made here start on an active object with playOnAwake untouched, so a test decides
  // itself when the first Play happens. A path with no file leaves the clip null.
  AudioSource& MakeSource(const char* clipPath, float volume = 1.0f) {
    auto& source = scene->CreateObject("Speaker").AddComponent<AudioSource>();
    source.clip = clips.Get(clipPath);
    source.volume = volume;
    return source;
  }

  // The services outlive the engine, whose scenes stop their sounds as they go.
  test::ServiceTestFolder folder;
  RecordingAudioDevice device;
  AudioClips clips;
  PlatformServices services;
  Engine engine;
  Scene* scene = nullptr;
};

TEST_F(AudioSourceTest, PlayOneShotAndStopReachTheDeviceWithClipAndVolume) {
  auto& source = MakeSource("Ball/Hit", 0.4f);
  engine.RunFrames(3);
  source.Play();
  source.PlayOneShot(clips.Get("Panel/Count"), 0.5f);

  auto plays = device.CallsOf(ECall::Play);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "Ball/Hit");
  EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
  EXPECT_FALSE(plays[0].loop);
  // The recorded frame comes from the engine's clock: three frames were run before Play.
  EXPECT_EQ(plays[0].frame, 3);
  EXPECT_EQ(plays[1].clip, "Panel/Count");
  // A one-shot's own volume is multiplied by the source's: 0.5 * 0.4 = 0.2.
  EXPECT_FLOAT_EQ(plays[1].volume, 0.2f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(device.PlayingClips().size(), 2u);

  // The panel stops its counting sound with the source's Stop, so Stop must reach one-shots.
  source.Stop();
  auto stops = device.CallsOf(ECall::Stop);
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_EQ(stops[0].voice, plays[0].voice);
  EXPECT_EQ(stops[1].voice, plays[1].voice);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(device.PlayingClips().empty());
}

// The one-shot is plays[0] and the two Play calls are plays[1] and plays[2]. The second Play must
// stop just plays[1], which leaves the one-shot and the newest voice sounding.
TEST_F(AudioSourceTest, PlayAgainRestartsTheClipButLeavesOneShotsAlone) {
  auto& source = MakeSource("Ball/Hit");
  source.PlayOneShot(clips.Get("Panel/Count"));
  source.Play();
  source.Play();
  auto plays = device.CallsOf(ECall::Play);
  auto stops = device.CallsOf(ECall::Stop);
  ASSERT_EQ(plays.size(), 3u);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].voice, plays[1].voice);
  EXPECT_EQ(device.PlayingClips(), (std::vector<std::string>{"Panel/Count", "Ball/Hit"}));
}

TEST_F(AudioSourceTest, ASoundEndsAfterItsLengthUnlessItLoops) {
  auto& once = MakeSource("Ball/Hit");
  auto& looping = MakeSource("Ball/Hit");
  looping.loop = true;
  once.Play();
  looping.Play();
  // The clip lasts 0.5 s, which is 30 frames at 60 a second: still playing after 29, over after
  // 31. The looping source runs 120 frames more, several times the clip's length.
  engine.RunFrames(29);
  EXPECT_TRUE(once.IsPlaying());
  engine.RunFrames(2);
  EXPECT_FALSE(once.IsPlaying());
  engine.RunFrames(120);
  EXPECT_TRUE(looping.IsPlaying());
  EXPECT_TRUE(device.CallsOf(ECall::Play)[1].loop);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabledAndDeactivationStops) {
  auto& object = scene->CreateObject("Jingle");
  // Hidden before the component is added, so the clip and playOnAwake are in place by the time the
  // object is first enabled.
  object.SetActive(false);
  auto& source = object.AddComponent<AudioSource>();
  source.clip = clips.Get("Panel/Count");
  source.playOnAwake = true;
  EXPECT_TRUE(device.CallsOf(ECall::Play).empty());

  object.SetActive(true);
  ASSERT_EQ(device.CallsOf(ECall::Play).size(), 1u);
  EXPECT_TRUE(source.IsPlaying());
  object.SetActive(false);
  EXPECT_EQ(device.CallsOf(ECall::Stop).size(), 1u);
  EXPECT_FALSE(source.IsPlaying());
}

// The music flag sends the same Play and Stop to PlayMusic and StopMusic, so no ordinary voice may
// be recorded.
TEST_F(AudioSourceTest, MusicSourceUsesTheMusicStream) {
  auto& source = MakeSource("Music/Theme", 0.7f);
  source.music = true;
  source.loop = true;
  source.Play();
  auto music = device.CallsOf(ECall::PlayMusic);
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].clip, "Music/Theme");
  EXPECT_TRUE(music[0].loop);
  EXPECT_FLOAT_EQ(music[0].volume, 0.7f);
  EXPECT_TRUE(device.CallsOf(ECall::Play).empty());
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_EQ(device.CallsOf(ECall::StopMusic).size(), 1u);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, WithoutDeviceOrClipNothingPlaysAndTheLogSaysWhy) {
  auto& source = MakeSource("Ball/Hit");
  auto& silent = MakeSource("Missing");
  // Capturing starts after both sources are made, so the report about the missing clip file stays
  // out of these lines.
  CapturedLog log;
  silent.Play();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Play without a clip"));

  engine.SetServices(nullptr);
  source.Play();
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(device.CallsOf(ECall::Play).empty());
  int warnings = 0;
  // Each matching line adds one. Two Play calls without a device must leave a single warning.
  for (const auto& line : log.Lines()) warnings += line.text.find("no sound device") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST_F(AudioSourceTest, ClipsResolveInsideTheAudioFolderOnly) {
  folder.Write("Music/Calm.ogg", "OggS");
  struct Case {
    const char* path;
    bool found;
    const char* file;
  };
  // A path may leave out the extension or give it, but a wrong one is not swapped: Hit.ogg is not
  // answered with Hit.wav. Paths that climb out with ".." give null.
  const Case cases[] = {
      {"Ball/Hit", true, "Ball/Hit.wav"},
      {"Ball/Hit.wav", true, "Ball/Hit.wav"},
      {"Music/Calm", true, "Music/Calm.ogg"},
      {"Ball/Hit.ogg", false, ""},
      {"../Ball/Hit", false, ""},
      {"Ball/../../etc/passwd", false, ""},
      {"", false, ""},
      {"Nothing/Here", false, ""},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case, so the count of one line below belongs to this path alone.
    CapturedLog log;
    auto clip = clips.Get(c.path);
    EXPECT_EQ(clip != nullptr, c.found) << c.path;
    if (clip) {
      EXPECT_EQ(clip->File(), folder.Path() / c.file) << c.path;
      EXPECT_EQ(clip->ResourcePath(), c.path);
    } else {
      EXPECT_EQ(log.Lines().size(), 1u) << c.path;
    }
  }
  // A clip is loaded once, and a missing one is not looked for (nor reported) again.
  CapturedLog log;
  EXPECT_EQ(clips.Get("Ball/Hit"), clips.Get("Ball/Hit"));
  EXPECT_EQ(clips.Get("Nothing/Here"), nullptr);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_NEAR(clips.Get("Ball/Hit")->Length(), 0.5f, 1e-3f);
}

}  // namespace
}  // namespace bw
