#include "platform/scene/SceneLoadError.h"

namespace bw {

namespace {
std::string Compose(const std::string& file, const std::string& path, const std::string& detail,
                    const std::string& usedBy) {
  std::string message = file;
  if (!path.empty()) message += ": " + path;
  message += ": " + detail;
  if (!usedBy.empty()) message += " (used by " + usedBy + ")";
  return message;
}
}  // namespace

SceneLoadError::SceneLoadError(std::string file, std::string path, std::string detail, std::string usedBy)
    : std::runtime_error(Compose(file, path, detail, usedBy)),
      _file(std::move(file)),
      _path(std::move(path)),
      _detail(std::move(detail)),
      _usedBy(std::move(usedBy)) {}

}  // namespace bw
