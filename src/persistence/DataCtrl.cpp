/*
 * Loads the save record once, keeps it in memory and writes it back on request. `Inject` has to
 * come before `Awake`, which fixes the file path, and `OnEnable` then loads through `CheckDB`. A
 * missing file leads to `InitializeData`, an unreadable one to `StartAfresh`, and every write ends
 * in the `SaveData` without arguments, where `_saveBlocked` can stop it.
 */
#include "persistence/DataCtrl.h"

#include <exception>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/storage/AtomicFile.h"

namespace bw {

DataCtrl* DataCtrl::instance = nullptr;

void DataCtrl::Inject(di::Optional<DataFolder> folder) {
  if (folder) {
    _folder = *folder.Get();
    _hasFolder = true;
  }
}

void DataCtrl::Awake() {
  if (instance == nullptr) {
    instance = this;
    if (Engine* engine = GetEngine()) engine->DontDestroyOnLoad(GetGameObject());
  } else {
    // Makes `OnEnable` a no-op for this object, so it neither loads nor writes the file the first
    // owner holds.
    _duplicate = true;
    GameObject::Destroy(GetGameObject());
    return;
  }
  if (!_hasFolder) {
    _folder = DataFolder(DataFolder::Fallback());
    _hasFolder = true;
  }
  dataFilePath = _folder.FilePath(kFileName).string();
  Log::Info(dataFilePath);
}

void DataCtrl::OnEnable() {
  // The record is loaded once; later enables (there are none for a lasting owner) keep memory.
  if (_duplicate || _checked) return;
  _checked = true;
  CheckDB();
}

void DataCtrl::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the live owner.
  if (instance == this) instance = nullptr;
}

void DataCtrl::CheckDB() {
  if (auto error = _folder.Create()) Log::Error("cannot create the data folder: " + error->message);
  RemoveLeftoverTemporaryFiles();
  // A failed status query gives a type other than `not_found`, so it leads to reading the file,
  // not to writing a new record over it.
  std::error_code ignored;
  // A dangling link or a folder in the file's place still "is there": it is kept aside below.
  if (std::filesystem::symlink_status(dataFilePath, ignored).type() !=
      std::filesystem::file_type::not_found) {
    RefreshData();
  } else {
    InitializeData();
  }
}

void DataCtrl::RefreshData() {
  FileResult<std::vector<std::uint8_t>> bytes = AtomicFile::Read(dataFilePath);
  if (!bytes) {
    if (bytes.Error().kind == FileError::Kind::NotFound) {
      InitializeData();
    } else {
      StartAfresh(bytes.Error().message);
    }
    return;
  }
  try {
    // `data` is assigned only after the whole file parsed; a throw leaves it untouched until
    // `StartAfresh` replaces it.
    data = Data::FromBytes(bytes.Value());
  } catch (const std::exception& e) {
    StartAfresh(e.what());
  }
}

void DataCtrl::InitializeData() {
  data = Data::Default();
  SaveData(data);
}

void DataCtrl::StartAfresh(const std::string& reason) {
  FileResult<std::filesystem::path> aside = AtomicFile::KeepAside(dataFilePath);
  if (aside) {
    _keptAside = aside.Value();
    Log::Error("the save " + dataFilePath + " cannot be read (" + reason + "); it is kept as " +
               _keptAside.string() + " and the game starts from a new record");
    // Safe to write now, as the unreadable file has been moved off this path.
    InitializeData();
    return;
  }
  // Set before anything can save, and not cleared by a later `RefreshData`.
  _saveBlocked = true;
  data = Data::Default();
  Log::Error("the save " + dataFilePath + " cannot be read (" + reason + ") and cannot be moved aside (" +
             aside.Error().message + "); the game starts from a new record and will not save over the file");
}

void DataCtrl::SaveData() {
  if (_saveBlocked) {
    Log::Error("not saving over the unreadable " + dataFilePath);
    return;
  }
  if (dataFilePath.empty()) {
    Log::Error("DataCtrl cannot save before it has woken");
    return;
  }
  if (auto error = AtomicFile::Write(dataFilePath, data.ToBytes())) {
    Log::Error("the game could not be saved: " + error->message);
  }
}

// Memory changes first, so `data` holds the new record even when the write fails or is blocked.
void DataCtrl::SaveData(Data newData) {
  data = std::move(newData);
  SaveData();
}

void DataCtrl::RemoveLeftoverTemporaryFiles() const {
  // A crash in the middle of a save leaves the half-written temporary file beside the save.
  const std::string prefix = std::string(".") + kFileName + ".tmp-";
  std::error_code error;
  // Paths are collected first and removed afterwards, because deleting entries during the walk
  // leaves it unspecified what the iterator still visits.
  std::vector<std::filesystem::path> leftovers;
  for (std::filesystem::directory_iterator it(_folder.Path(), error), end; !error && it != end;
       it.increment(error)) {
    // The prefix comes to ".game.dat.tmp-", which the save "game.dat" itself does not match.
    if (it->path().filename().string().starts_with(prefix)) leftovers.push_back(it->path());
  }
  for (const auto& path : leftovers) std::filesystem::remove(path, error);
}

}  // namespace bw
