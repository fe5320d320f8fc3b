/*
 * Puts two sets of recording services on two engines and plays a sound in one of them. The
 * component has to find the services through its own engine, so the call shows up in that engine's
 * recorder and the other stays empty.
 */
#include <gtest/gtest.h>

#include "../audio/WavFile.h"
#include "AssetManifest.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Engine.h"
#include "platform/services/RecordingPlatformServices.h"
#include "platform/services/ServiceTestFolder.h"

namespace bw {
namespace {

TEST(RecordingPlatformServices, ComponentsReachTheRecordingDevicesOfTheirOwnEngine) {
  test::ServiceTestFolder assets;
  // The asset files and the manifest must be in place before the services are built on this
  // folder.
  assets.Write("audio/Goal.wav", test::WavFile(0.25));
  assets.Write("locales/en/Main.json", R"({"Level Completed!": "Level {0} Completed!"})");
  test::WriteAssetManifest(assets.Path());
  RecordingPlatformServices recorded(assets.Path());
  RecordingPlatformServices other(assets.Path());
  Engine engine;
  Engine otherEngine;
  recorded.AttachTo(engine);
  other.AttachTo(otherEngine);

  // The scene's name doubles as the level number in the text checked at the end.
  Scene& scene = engine.SetActiveScene(std::make_unique<Scene>("5"));
  scene.StartScene();
  auto& goal = scene.CreateObject("Goal").AddComponent<AudioSource>();
  ASSERT_EQ(ServicesOf(goal), &recorded.Services());
  goal.clip = ServicesOf(goal)->Clips->Get("Goal");
  // Running two frames first makes the recorded frame 2, which a counter stuck at zero could not
  // give.
  engine.RunFrames(2);
  goal.Play();

  auto plays = recorded.Audio().CallsOf(RecordingAudioDevice::ECall::Play);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "Goal");
  EXPECT_EQ(plays[0].frame, 2);
  EXPECT_TRUE(other.Audio().Calls().empty());
  EXPECT_EQ(ServicesOf(goal)->Locales->Get("Main", "Level Completed!", scene.Name()), "Level 5 Completed!");
}

}  // namespace
}  // namespace bw
