#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace bw::test {

/// A fresh folder under the system's temporary folder, unique to this process and call: tests run
/// side by side in several processes, where the same object can stand at the same address.
inline std::filesystem::path ScratchFolder(const std::string& prefix) {
  static std::atomic<int> counter{0};
  auto folder = std::filesystem::temp_directory_path() /
                (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(folder);
  return folder;
}

}  // namespace bw::test
