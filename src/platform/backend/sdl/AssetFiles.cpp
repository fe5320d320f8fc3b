/*
 * Finds the game's assets folder, reads files from it through SDL's streams and lists its contents
 * from a manifest, not from the directory itself. FindRoot takes a folder as the root when the
 * manifest in it opens. Listing reads that manifest once and keeps the paths below this folder;
 * NamesIn then picks the direct files or subfolders out of them. A file missing from the manifest
 * can therefore be read but is not listed.
 */
#include "platform/backend/AssetFiles.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace bw {
namespace {

struct RwCloser {
  // A unique_ptr does not call its deleter on null, so a failed open needs no check here.
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using RwHandle = std::unique_ptr<SDL_RWops, RwCloser>;

RwHandle Open(const std::filesystem::path& file) {
  return RwHandle(SDL_RWFromFile(file.string().c_str(), "rb"));
}

std::string ExecutableFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  // SDL hands the buffer over to the caller, so it is copied before it is freed.
  std::string folder(base);
  SDL_free(base);
  return folder;
}

std::vector<std::string> ParseManifest(const std::string& text) {
  std::vector<std::string> paths;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // getline leaves the '\r' of a Windows line end, which would otherwise become part of the file
    // name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) paths.push_back(std::move(line));
  }
  // Sorting puts paths of one folder side by side; NamesIn relies on it to drop repeated folder
  // names.
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace

AssetFiles::AssetFiles(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::filesystem::path AssetFiles::PathOf(std::string_view assetPath) const {
  // Joining an empty path would add a trailing separator to the folder.
  if (assetPath.empty()) return _folder;
  return _folder.empty() ? std::filesystem::path(assetPath) : _folder / assetPath;
}

std::optional<std::string> AssetFiles::Read(std::string_view assetPath, std::string* error,
                                            std::size_t maxBytes) const {
  return ReadFile(PathOf(assetPath), error, maxBytes);
}

bool AssetFiles::Has(std::string_view assetPath) const { return CanOpen(PathOf(assetPath)); }

bool AssetFiles::CanOpen(const std::filesystem::path& file) {
  // With an error code the check does not throw; a path it cannot examine counts as no folder, and
  // the open below decides.
  std::error_code ec;
  // A folder opens as a stream on some systems but is never an asset.
  if (std::filesystem::is_directory(file, ec)) return false;
  return Open(file) != nullptr;
}

std::optional<std::string> AssetFiles::ReadFile(const std::filesystem::path& file, std::string* error,
                                                std::size_t maxBytes) {
  auto tooLarge = [&] {
    // A limit of 4194304 reads as "4 MB", one of 1000 as "1000 bytes".
    return maxBytes >= (std::size_t{1} << 20)
               ? "the file is larger than " + std::to_string(maxBytes >> 20) + " MB"
               : "the file is larger than " + std::to_string(maxBytes) + " bytes";
  };
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error) *error = file.string() + ": " + why;
    return std::nullopt;
  };
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return fail("is a folder, not a file");
  RwHandle rw = Open(file);
  if (!rw) return fail("cannot open the file (" + std::string(SDL_GetError()) + ")");
  const Sint64 size = SDL_RWsize(rw.get());
  // A known size over the limit is refused before anything is read; a negative size means unknown
  // and falls through to the loop.
  if (size > 0 && static_cast<std::uint64_t>(size) > maxBytes) return fail(tooLarge());
  std::string text;
  // Streams that cannot tell their size are read in pieces, up to the same limit.
  if (size > 0) text.reserve(static_cast<std::size_t>(size));
  char chunk[1 << 14];
  for (;;) {
    const std::size_t got = SDL_RWread(rw.get(), chunk, 1, sizeof chunk);
    if (got == 0) break;
    text.append(chunk, got);
    // Checked after each piece, so the text outgrows the limit by at most one chunk (16384 bytes)
    // before the read is given up.
    if (text.size() > maxBytes) return fail(tooLarge());
  }
  return text;
}

const std::vector<std::string>& AssetFiles::Listing() const {
  if (_listing) return *_listing;
  auto listing = std::make_shared<std::vector<std::string>>();
  // The manifest sits at the top of the assets; this folder may be one of its subfolders.
  std::filesystem::path top = _folder;
  // The path from `top` down to this folder, grown at the front as the search climbs. For
  // assets/levels/easy with the manifest in assets it becomes "easy", then "levels/easy", and the
  // entry "levels/easy/01.txt" is listed as "01.txt".
  std::string below;
  for (;;) {
    const std::filesystem::path manifest =
        top.empty() ? std::filesystem::path(kManifestName) : top / kManifestName;
    if (auto text = ReadFile(manifest)) {
      const std::string prefix = below.empty() ? std::string() : below + '/';
      for (std::string& path : ParseManifest(*text)) {
        if (path.compare(0, prefix.size(), prefix) == 0) listing->push_back(path.substr(prefix.size()));
      }
      break;
    }
    // A relative folder climbs until `top` is empty, which tries the working folder last; an
    // absolute one ends at the root.
    if (top.empty() || !top.has_relative_path()) break;
    const std::string name = top.filename().string();
    // Such a last part is no real folder name, so it could not be matched against the manifest's
    // paths.
    if (name.empty() || name == "." || name == "..") break;
    below = below.empty() ? name : name + '/' + below;
    top = top.parent_path();
  }
  // Stored even when no manifest was found, so the search runs once and later calls get the same
  // empty list.
  _listing = std::move(listing);
  return *_listing;
}

std::vector<std::string> AssetFiles::NamesIn(std::string_view subfolder, bool folders) const {
  std::string prefix(subfolder);
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  // The slash keeps "level" from matching "levels/01.txt"; an empty prefix stands for the folder
  // itself and matches every path.
  if (!prefix.empty()) prefix += '/';
  std::vector<std::string> names;
  for (const std::string& path : Listing()) {
    if (path.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = path.substr(prefix.size());
    const auto slash = rest.find('/');
    // What follows the prefix is a direct file when it has no slash. "easy/01.txt" is skipped when
    // files are wanted and gives "easy" when folders are.
    if (folders != (slash != std::string::npos)) continue;
    std::string name = folders ? rest.substr(0, slash) : rest;
    // Comparing with the last name is enough because the listing is sorted.
    if (names.empty() || names.back() != name) names.push_back(std::move(name));
  }
  return names;
}

std::vector<std::string> AssetFiles::Files(std::string_view subfolder) const {
  return NamesIn(subfolder, false);
}

std::vector<std::string> AssetFiles::Folders(std::string_view subfolder) const {
  return NamesIn(subfolder, true);
}

std::optional<std::filesystem::path> AssetFiles::FindRoot(const std::string& chosen, std::string* error) {
  auto holdsAssets = [](const std::filesystem::path& folder) {
    return !folder.empty() && CanOpen(folder / kManifestName);
  };
  // A folder named by the player is final: when it holds no manifest the search fails with an
  // error and does not go on to the usual places.
  auto named = [&](const std::string& folder, const std::string& by) -> std::optional<std::filesystem::path> {
    if (holdsAssets(folder)) return std::filesystem::path(folder);
    if (error)
      *error = "the assets folder " + folder + " named by " + by + " holds no " + kManifestName +
               " (the build writes one into <build folder>/assets; an install into <prefix>/share/ballworks)";
    return std::nullopt;
  };
  if (!chosen.empty()) return named(chosen, "--assets");
  // A variable that is set but empty counts as not set.
  const char* variable = std::getenv("BALLWORKS_ASSETS");
  if (variable && *variable) return named(variable, "BALLWORKS_ASSETS");

  std::vector<std::filesystem::path> places;
  const std::string base = ExecutableFolder();
  if (!base.empty()) {
    places.push_back(std::filesystem::path(base) / "assets");
    // An executable in /usr/bin/ gives /usr/share/ballworks once the ".." is resolved.
    places.push_back((std::filesystem::path(base) / ".." / "share" / "ballworks").lexically_normal());
  }
#ifdef BALLWORKS_INSTALL_DATADIR
  places.emplace_back(BALLWORKS_INSTALL_DATADIR);
#endif
  std::string looked;
  for (const auto& place : places) {
    if (holdsAssets(place)) return place;
    looked += (looked.empty() ? "" : ", ") + place.string();
  }
  if (error)
    *error = "the game's assets were not found: no " + std::string(kManifestName) + " in " +
             (looked.empty() ? std::string("any known place") : looked) +
             "; name the folder with --assets DIR or BALLWORKS_ASSETS";
  return std::nullopt;
}

}  // namespace bw
