/*
 * Composes the message of a load failure and keeps the chain of users beside it.
 */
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

// The base is initialised before `_usedBy`, so `Compose` reads `usedBy` before it is moved from.
SceneLoadError::SceneLoadError(std::string file, std::string path, std::string detail, std::string usedBy)
    : DataFileError(file, path, detail, Compose(file, path, detail, usedBy)), _usedBy(std::move(usedBy)) {}

}  // namespace bw
