/*
 * Reads the list of scene names and checks it before an order is handed out. `Load` fetches the
 * text, `Parse` takes it apart, and both `Parse` and the constructor put the names through
 * `ProblemWith`, so an order built from a list holds distinct, plain names whichever way it was
 * made.
 */
#include "platform/scenes/BuildOrder.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/FieldReader.h"
#include "platform/scene/SceneLoadError.h"
#include "platform/scenes/SceneLoader.h"
#include "platform/storage/DataFile.h"

namespace bw {

namespace {
// Describes the first problem in the list, or returns an empty string when there is none; an empty
// list passes.
std::string ProblemWith(const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    if (name.empty()) return "entry " + std::to_string(i) + " is empty";
    if (!IsPlainName(name)) {
      return "entry " + std::to_string(i) + " (\"" + name + "\") is not a scene name";
    }
    // Searches only the entries before this one: in [A, B, A] the second A is found at 0 and
    // reported.
    if (std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), name) !=
        names.begin() + static_cast<std::ptrdiff_t>(i)) {
      return "scene \"" + name + "\" is listed twice";
    }
  }
  return {};
}
}  // namespace

BuildOrder::BuildOrder(std::vector<std::string> names) : _names(std::move(names)) {
  std::string problem = ProblemWith(_names);
  if (!problem.empty()) throw std::invalid_argument("build order: " + problem);
}

BuildOrder BuildOrder::Parse(std::string_view text, const std::string& file) {
  Json doc = ParseJsonDocument(text, file);
  if (!doc.is_array())
    throw SceneLoadError(file, "", "expected a list of scene names, got " + FieldReader::Shown(doc));
  std::vector<std::string> names;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    if (!doc[i].is_string()) {
      throw SceneLoadError(file, std::to_string(i),
                           "expected a scene name, got " + FieldReader::Shown(doc[i]));
    }
    names.push_back(doc[i].get<std::string>());
  }
  // Checked here as well as in the constructor, so that a bad file ends in a `SceneLoadError`
  // naming it and not in `std::invalid_argument`.
  std::string problem = ProblemWith(names);
  if (!problem.empty()) throw SceneLoadError(file, "", problem);
  return BuildOrder(std::move(names));
}

BuildOrder BuildOrder::Load(const std::filesystem::path& assetsDirectory) {
  const std::string file = "assets/build-order.json";
  FileResult<std::string> text = ReadDataFile(assetsDirectory / "build-order.json");
  if (!text)
    throw SceneLoadError(
        file, "", text.Error().kind == FileError::Kind::NotFound ? "no such file" : text.Error().message);
  return Parse(text.Value(), file);
}

int BuildOrder::IndexOf(std::string_view name) const {
  auto it = std::find(_names.begin(), _names.end(), name);
  return it == _names.end() ? -1 : static_cast<int>(it - _names.begin());
}

}  // namespace bw
