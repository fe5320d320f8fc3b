#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace bw {
namespace {

namespace fs = std::filesystem;

FileError SystemError(std::string_view action, const fs::path& path, int error) {
  // A path through a plain file (ENOTDIR) has no file at its end either.
  const bool missing = error == ENOENT || error == ENOTDIR;
  return FileError{missing ? FileError::Kind::NotFound : FileError::Kind::Io,
                   std::string(action) + " " + path.string() + ": " + std::strerror(error)};
}

// Closes on every path out of Write, so an early return cannot leak the descriptor.
class Descriptor {
 public:
  explicit Descriptor(int fd) : _fd(fd) {}
  ~Descriptor() {
    if (_fd >= 0) ::close(_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return _fd; }
  // Closing can report a write the kernel deferred, so Write checks it.
  int Close() {
    int result = ::close(_fd);
    _fd = -1;
    return result;
  }

 private:
  int _fd;
};

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Renames without ever replacing `to`; false with errno EEXIST when `to` is taken.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // File systems without the flag: a hard link fails on an existing name, as the flag would.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  std::error_code ignored;
  if (fs::exists(to, ignored)) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// In a browser the player's folder lives in memory until the page copies it to the browser's
// lasting store: every change tells the page, which copies it soon after.
void Changed() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.onDataWritten) Module.onDataWritten();
  });
#endif
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

}  // namespace

FileResult<std::vector<std::uint8_t>> AtomicFile::Read(const fs::path& path, std::size_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return SystemError("cannot open", path, errno);
  Descriptor file(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) return SystemError("cannot inspect", path, errno);
  if (!S_ISREG(info.st_mode))
    return FileError{FileError::Kind::Io, "cannot read " + path.string() + ": not a regular file"};
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    return FileError{FileError::Kind::TooLarge,
                     "cannot read " + path.string() + ": " + std::to_string(info.st_size) +
                         " bytes is more than the " + std::to_string(maxBytes) + " allowed"};
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t buffer[16384];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return SystemError("cannot read", path, errno);
    }
    if (got == 0) break;
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
      return FileError{FileError::Kind::TooLarge, "cannot read " + path.string() + ": it grew past the " +
                                                      std::to_string(maxBytes) + " bytes allowed"};
    }
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  return bytes;
}

std::optional<FileError> AtomicFile::Write(const fs::path& path, std::string_view text) {
  return Write(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<FileError> AtomicFile::Write(const fs::path& path, std::span<const std::uint8_t> bytes) {
  static std::atomic<unsigned> counter{0};
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  fs::path temporary;
  int fd = -1;
  // Beside the target, so the rename stays within one file system and is atomic.
  for (int attempt = 0; fd < 0; ++attempt) {
    std::string name = ".";
    name += path.filename().string();
    name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    temporary = folder / name;
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt >= 100)) return SystemError("cannot create", temporary, errno);
  }
  Descriptor file(fd);
  auto fail = [&](std::string_view action, const fs::path& subject) {
    const int error = errno;
    if (file.Get() >= 0) file.Close();
    ::unlink(temporary.c_str());
    return SystemError(action, subject, error);
  };
  if (!WriteAll(fd, bytes.data(), bytes.size())) return fail("cannot write", temporary);
  if (::fsync(fd) != 0) return fail("cannot flush", temporary);
  if (file.Close() != 0) return fail("cannot close", temporary);
  if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot replace", path);
  // Makes the rename itself durable. Some file systems cannot sync a folder; the data is already
  // safe in the new file, so that is no failure.
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  Changed();
  return std::nullopt;
}

std::size_t AtomicFile::RemoveLeftovers(const fs::path& folder) {
  std::size_t removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    bool leftover = false;
    const std::size_t mark = name.rfind(".tmp-");
    if (name.size() > 1 && name[0] == '.' && mark != std::string::npos) {
      // ".<name>.tmp-<pid>-<n>": the writer's process says whether it may still be writing.
      const std::string rest = name.substr(mark + 5);
      const std::size_t dash = rest.find('-');
      const std::string pid = rest.substr(0, dash);
      const bool digits =
          !pid.empty() && pid.size() < 10 && pid.find_first_not_of("0123456789") == std::string::npos;
      if (digits && dash != std::string::npos) {
        const pid_t writer = static_cast<pid_t>(std::stol(pid));
        leftover = writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH;
      }
    } else if (name.ends_with(".json.tmp")) {
      leftover = true;
    }
    std::error_code ignored;
    if (leftover && it->is_regular_file(ignored) && fs::remove(it->path(), ignored)) ++removed;
  }
  return removed;
}

FileResult<fs::path> AtomicFile::KeepAside(const fs::path& path) {
  const std::string base = path.string() + ".broken-" + UtcStamp();
  for (int n = 1; n <= 1000; ++n) {
    fs::path aside = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    if (RenameNoReplace(path, aside)) {
      Changed();
      return aside;
    }
    if (errno != EEXIST) return SystemError("cannot keep aside", path, errno);
  }
  return FileError{FileError::Kind::Io,
                   "cannot keep aside " + path.string() + ": too many kept-aside copies"};
}

}  // namespace bw
