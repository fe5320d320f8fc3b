// A sound file's header, as the audio device reads it when a clip is loaded.
#include "FuzzInput.h"
#include "platform/backend/sdl/SoundHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bw::fuzz::Quiet();
  for (const char* name : {"audio/Clip.wav", "audio/Clip.ogg"}) {
    bw::fuzz::WriteInput(name, data, size);
    std::string error;
    if (auto header = bw::ReadSoundHeader(bw::fuzz::Scratch() / name, &error)) {
      if (!(header->lengthSeconds >= 0.0f)) __builtin_trap();
    } else if (error.empty()) {
      __builtin_trap();  // a refusal always says why
    }
  }
  return 0;
}
