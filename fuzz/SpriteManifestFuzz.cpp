// The sprites folder's manifest.json, as the sprite cache and the 9-slice table read it.
#include "FuzzInput.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/SpriteSlices.h"

// Writes the input as the manifest of a scratch sprites folder, then has the slice table and the
// sprite cache, both built anew for each input, look up the same sprite.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bw::fuzz::Quiet();
  const std::filesystem::path folder = bw::fuzz::Scratch() / "sprites";
  // The picture is copied once per process, since only the manifest changes between inputs; it
  // gives the name Ball a real file.
  static const bool copied = [&] {
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(
        std::filesystem::path(BALLWORKS_ASSETS_DIR) / "sprites" / "Balls" / "Default.png",
        folder / "Ball.png", std::filesystem::copy_options::overwrite_existing);
    return true;
  }();
  (void)copied;
  bw::fuzz::WriteInput("sprites/manifest.json", data, size);
  bw::SpriteSlices slices(folder.string());
  slices.BorderOf("Ball");
  bw::SpriteCache sprites(folder.string());
  sprites.Load("Ball");
  return 0;
}
