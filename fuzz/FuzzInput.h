// What the fuzz targets share: the input as text, and a scratch folder of the process's own for
// the readers that take a file.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace bw::fuzz {

/// Readers log what they leave out; a fuzz run would only drown in it.
inline void Quiet() {
  static const bool silenced = (Log::SetSink([](LogLevel, std::string_view) {}), true);
  (void)silenced;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// A folder only this process writes in, emptied when the process starts.
inline const std::filesystem::path& Scratch() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("ballworks-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

/// Writes the input as the file `name` of the scratch folder (folders made as needed).
inline std::filesystem::path WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::filesystem::path file = Scratch() / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file;
}

}  // namespace bw::fuzz
