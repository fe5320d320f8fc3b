/*
 * Works out how long a sound plays from a few header fields. ReadSoundHeader opens the file,
 * checks its first twelve bytes and hands the open stream to ReadWav or ReadOgg; other kinds come
 * back with length 0. Both readers position the stream by absolute offsets, so they don't depend
 * on where the check left it. Failures leave through Fail as an empty optional.
 */
#include "platform/backend/sdl/SoundHeader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace bw {
namespace {

// Each byte is widened before its shift, since p[3] << 24 on a plain int could run into the sign
// bit. The lowest byte comes first: hex 44 AC 00 00 gives 0xAC44, or 44100.
std::uint32_t U32(const unsigned char* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint64_t U64(const unsigned char* p) { return std::uint64_t{U32(p)} | std::uint64_t{U32(p + 4)} << 32; }

std::optional<SoundHeader> Fail(std::string* error, const std::filesystem::path& file, const char* why) {
  if (error) *error = file.string() + ": " + why;
  return std::nullopt;
}

std::optional<SoundHeader> ReadWav(std::ifstream& in, std::uint64_t size, const std::filesystem::path& file,
                                   std::string* error) {
  std::uint32_t byteRate = 0;
  std::uint64_t at = 12;
  while (at + 8 <= size) {
    unsigned char chunk[8];
    // Seeking from `at` each round makes it irrelevant how much of the previous chunk was read, so
    // a format chunk longer than 16 bytes needs no extra step.
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(chunk), 8)) break;
    const std::uint32_t length = U32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char format[16];
      if (length < 16 || !in.read(reinterpret_cast<char*>(format), 16))
        return Fail(error, file, "a WAV file with a broken format chunk");
      byteRate = U32(format + 8);
      if (U16(format + 2) == 0 || U32(format + 4) == 0 || byteRate == 0)
        return Fail(error, file, "a WAV file without channels or rate");
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (byteRate == 0) return Fail(error, file, "a WAV file whose samples come before their format");
      // A length field that claims more than the file holds is cut to the bytes present. At a
      // byteRate of 176400, 352800 bytes give 2 seconds.
      const std::uint64_t bytes = std::min<std::uint64_t>(length, size - (at + 8));
      return SoundHeader{static_cast<float>(static_cast<double>(bytes) / byteRate)};
    }
    // Chunks are padded to an even size that `length` leaves out: a length of 5 moves on by 8 + 5
    // + 1 = 14. The 64-bit sum cannot wrap on a huge length.
    at += 8 + std::uint64_t{length} + (length & 1u);
  }
  return Fail(error, file, "a WAV file without format and samples");
}

std::optional<SoundHeader> ReadOgg(std::ifstream& in, std::uint64_t size, const std::filesystem::path& file,
                                   std::string* error) {
  // The first page holds the codec's identification packet.
  unsigned char page[27 + 255];
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(page), 27)) return Fail(error, file, "an Ogg file cut short");
  const int segments = page[26];
  if (!in.read(reinterpret_cast<char*>(page + 27), segments))
    return Fail(error, file, "an Ogg file cut short");
  unsigned char packet[19] = {};
  in.read(reinterpret_cast<char*>(packet), sizeof packet);
  // Sixteen bytes cover the fields read below: the Vorbis rate ends at byte 15, the Opus skip at
  // byte 11.
  if (in.gcount() < 16) return Fail(error, file, "an Ogg file cut short");
  double rate = 0;
  std::uint64_t skip = 0;
  if (packet[0] == 1 && std::memcmp(packet + 1, "vorbis", 6) == 0) {
    rate = U32(packet + 12);
  } else if (std::memcmp(packet, "OpusHead", 8) == 0) {
    // Opus granule positions count at 48 kHz whatever the input rate was, and include the skipped
    // lead-in. Granule 96312 with a skip of 312 gives 96000 / 48000 = 2 seconds.
    rate = 48000;
    skip = U16(packet + 10);
  } else {
    return SoundHeader{};  // another codec: its decoder tells
  }
  if (rate <= 0) return Fail(error, file, "an Ogg file without a sample rate");
  // The last page's granule position counts the samples of the whole stream.
  const std::uint64_t tail = std::min<std::uint64_t>(size, 65536);
  // An Ogg page is at most 65307 bytes long, so a tail of 65536 reaches back past the start of the
  // last one.
  std::vector<unsigned char> end(tail);
  // A packet read that hit the end of a short file leaves the fail flag set, and the seek would
  // then do nothing.
  in.clear();
  in.seekg(static_cast<std::streamoff>(size - tail));
  if (!in.read(reinterpret_cast<char*>(end.data()), static_cast<std::streamsize>(tail)))
    return Fail(error, file, "an Ogg file that cannot be read to its end");
  for (std::size_t i = tail >= 14 ? tail - 14 : 0; i-- > 0;) {
    if (std::memcmp(end.data() + i, "OggS", 4) == 0 && i + 14 <= tail) {
      const std::uint64_t granule = U64(end.data() + i + 6);
      if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
      const std::uint64_t samples = granule > skip ? granule - skip : 0;
      return SoundHeader{static_cast<float>(static_cast<double>(samples) / rate)};
    }
  }
  return Fail(error, file, "an Ogg file without a last page");
}

}  // namespace

std::optional<SoundHeader> ReadSoundHeader(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  std::error_code code;
  const std::uint64_t size = std::filesystem::file_size(file, code);
  // `code` must be tested before `size` is used, because a failed file_size returns a huge value.
  if (!in || code) return Fail(error, file, "cannot be read");
  if (size == 0) return Fail(error, file, "is empty");
  unsigned char magic[12] = {};
  in.read(reinterpret_cast<char*>(magic), sizeof magic);
  if (in.gcount() >= 12 && std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0)
    return ReadWav(in, size, file, error);
  if (in.gcount() >= 4 && std::memcmp(magic, "OggS", 4) == 0) {
    // A file of 4 to 11 bytes gets here with the fail flag set by the short read.
    in.clear();
    return ReadOgg(in, size, file, error);
  }
  return SoundHeader{};
}

}  // namespace bw
