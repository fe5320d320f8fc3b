/*
 * Builds a small WAV file in memory, so that audio tests need no sound files of their own.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace bw::test {

/// A mono 16-bit PCM WAV of a quiet tone lasting `seconds`.
inline std::string WavFile(double seconds, int sampleRate = 22050) {
  // Rounds down: 0.25 s at 22050 Hz is 5512 samples.
  const auto samples = static_cast<std::uint32_t>(seconds * sampleRate);
  const std::uint32_t dataBytes = samples * 2;
  std::string out;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  auto u16 = [&](std::uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
  };
  out += "RIFF";
  // RIFF counts what follows this field: 4 + 24 + 8 = 36 header bytes, then the samples.
  u32(36 + dataBytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<std::uint32_t>(sampleRate));
  u32(static_cast<std::uint32_t>(sampleRate) * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(dataBytes);
  for (std::uint32_t i = 0; i < samples; ++i) {
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(1000 * std::sin(i * 0.05))));
  }
  return out;
}

}  // namespace bw::test
