/*
 * Gives a test a folder on disk, with helpers to write and read files there. The folder lives
 * exactly as long as the object, so it must outlive whatever still uses its path.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace bw::test {

/// A fresh folder for one test, removed afterwards; unique across parallel runs.
class ServiceTestFolder {
 public:
  ServiceTestFolder() {
    // Null when no test is running, hence the plain "test" as a stand-by name.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::random_device rd;
    _path = std::filesystem::temp_directory_path() /
            ("bw-" + std::string(info ? info->name() : "test") + "-" + std::to_string(rd()));
    std::filesystem::create_directories(_path);
  }
  ~ServiceTestFolder() {
    // With an error code a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  // A copy would delete the folder while the other object still uses it.
  ServiceTestFolder(const ServiceTestFolder&) = delete;
  ServiceTestFolder& operator=(const ServiceTestFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }

  // Makes missing parent folders and replaces an existing file. The unnamed stream closes at the
  // end of its statement, so the contents are written out before the path is returned.
  std::filesystem::path Write(const std::filesystem::path& relative, const std::string& contents) const {
    auto file = _path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
    return file;
  }

  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path _path;
};

}  // namespace bw::test
