// Scene and prefab files, built with every component the game registers and the shipped
// prefabs and assets they may name. Every problem must come out as a load error.
#include "FuzzInput.h"
#include "app/GameComponents.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/di/InjectorTable.h"
#include "platform/render/SpriteCache.h"
#include "platform/scene/SceneLoadError.h"
#include "platform/scenes/SceneLoader.h"

namespace {

struct Game {
  bw::ComponentRegistry registry;
  bw::di::InjectorTable injectors;
  bw::SpriteCache sprites{std::string(BALLWORKS_ASSETS_DIR) + "/sprites"};
  bw::RecordingAudioDevice audio;
  bw::AudioClips clips{audio, std::filesystem::path(BALLWORKS_ASSETS_DIR) / "audio"};
  std::unique_ptr<bw::SceneLoader> loader;

  Game() {
    bw::RegisterGameComponents(registry, injectors);
    loader = std::make_unique<bw::SceneLoader>(registry, BALLWORKS_ASSETS_DIR);
    loader->Provide(sprites);
    loader->Provide(registry);
    loader->Provide(clips);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bw::fuzz::Quiet();
  static Game game;
  const std::string text(bw::fuzz::Text(data, size));
  try {
    game.loader->ParseScene(text, "Fuzzed", -1, "assets/scenes/Fuzzed.json");
  } catch (const bw::SceneLoadError&) {
  }
  game.loader->AddFile("prefabs/Fuzzed.json", text);
  try {
    game.loader->LoadPrefab("Fuzzed");
  } catch (const bw::SceneLoadError&) {
  }
  return 0;
}
