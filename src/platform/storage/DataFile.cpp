/*
 * Reads data files whole under a size limit and words the errors about them. ReadDataFile returns
 * a failure as a FileError, which LoadJsonFile turns into a DataFileError unless its caller asked
 * to be told of a missing file. JsonLibraryMessage shortens what the parser reports before it
 * becomes the detail of such an error.
 */
#include "platform/storage/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/storage/JsonFile.h"

namespace bw {

namespace {
std::string Compose(const std::string& file, const std::string& path, const std::string& detail) {
  std::string message = file;
  if (!path.empty()) message += ": " + path;
  return message + ": " + detail;
}
}  // namespace

// Passes copies, not moves: Compose reads the same strings in this call, and the order in which
// arguments are evaluated is not fixed.
DataFileError::DataFileError(std::string file, std::string path, std::string detail)
    : DataFileError(file, path, detail, Compose(file, path, detail)) {}

DataFileError::DataFileError(std::string file, std::string path, std::string detail,
                             const std::string& message)
    : std::runtime_error(message),
      _file(std::move(file)),
      _path(std::move(path)),
      _detail(std::move(detail)) {}

// A unit is used only when it divides evenly: 8388608 gives "8 MiB", but 1536 stays "1536 bytes".
std::string ShownSize(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

FileResult<std::string> ReadDataFile(const std::filesystem::path& path, std::size_t maxBytes) {
  auto failed = [&](FileError::Kind kind, const std::string& why) {
    return FileError{kind, path.string() + ": " + why};
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    const bool missing = error == ENOENT || error == ENOTDIR;
    return failed(missing ? FileError::Kind::NotFound : FileError::Kind::Io,
                  missing ? "no such file" : std::string("cannot open: ") + std::strerror(error));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    return failed(FileError::Kind::Io, std::string("cannot read: ") + std::strerror(errno));
  // A device or a pipe (`/dev/urandom`, `/dev/stdin`) could be read forever; data is in files.
  if (!S_ISREG(info.st_mode)) return failed(FileError::Kind::Io, "not a regular file");
  const std::string limit = "is larger than the " + ShownSize(maxBytes) + " a data file may have";
  // Checked before the reserve, so a huge file costs no memory; a file of exactly maxBytes passes.
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return failed(FileError::Kind::TooLarge, limit);
  std::string text;
  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      // A signal came before any data was read, so the read is tried again.
      if (errno == EINTR) continue;
      return failed(FileError::Kind::Io, std::string("cannot read: ") + std::strerror(errno));
    }
    if (got == 0) break;
    // The file may grow while it is read.
    if (text.size() + static_cast<std::size_t>(got) > maxBytes)
      return failed(FileError::Kind::TooLarge, limit);
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // The cast matters where char is signed: the bytes of a UTF-8 "é" would be negative there,
    // below 0x20, and the name refused.
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  }
  return true;
}

namespace detail {
std::string JsonLibraryMessage(const std::exception& error) {
  std::string what = error.what();
  // Cuts after the first "] ", so "[json.exception.parse_error.101] parse error" becomes "parse
  // error"; text without that mark stays whole.
  std::size_t cut = what.find("] ");
  return cut == std::string::npos ? what : what.substr(cut + 2);
}
}  // namespace detail

}  // namespace bw
