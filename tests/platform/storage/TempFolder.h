/*
 * Provides a scratch folder with small helpers for listing, writing and reading. Process id and
 * counter together make the name, so neither two objects in one process nor two test processes
 * running side by side share a folder.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bw::test {

// A fresh folder per test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    // Shared by all objects of the process, so each gets the next number.
    static std::atomic<int> counter{0};
    _path = std::filesystem::temp_directory_path() /
            ("ballworks-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a run that was cut short may have left a folder of this name.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~TempFolder() {
    std::error_code ignored;
    // A test may have taken write access away, and without it the contents could not be deleted.
    // Errors are ignored because a destructor must not throw.
    std::filesystem::permissions(_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(_path, ignored);
  }
  // Two owners would both delete the same folder.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path operator/(const std::string& name) const { return _path / name; }

  // Every name in the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(_path))
      names.push_back(entry.path().filename().string());
    // Folder entries come in no fixed order; sorting lets tests compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  static void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  // Gives an empty string when the file cannot be opened, so a missing file and an empty one look
  // alike here.
  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

 private:
  std::filesystem::path _path;
};

}  // namespace bw::test
