#pragma once

#include <filesystem>
#include <string>

#include "persistence/Data.h"
#include "platform/di/Optional.h"
#include "platform/scene/Component.h"
#include "platform/storage/DataFolder.h"

namespace bw {

/// Owns the player's save record: loads "game.dat" from the data folder when enabled (or writes
/// a new player's record when there is none) and rewrites it whenever a caller asks. The first
/// live owner is `instance` and survives scene loads; a later one destroys its own object and
/// leaves the first one's record alone.
///
/// A file that exists but cannot be read is kept aside (never overwritten), logged as an error,
/// and the game goes on with a new player's record. Saves are atomic: a crash while saving
/// leaves the old file or the new one, whole.
class DataCtrl : public Component {
 public:
  static constexpr const char* kFileName = "game.dat";

  /// The live owner, or null before the first one woke and after it was destroyed.
  static DataCtrl* instance;

  /// The record in memory: callers change it directly, then call `SaveData()`.
  Data data;
  /// The data folder's "game.dat"; set when the owner wakes.
  std::string dataFilePath;

  /// The folder comes from the game-wide context; with none bound the platform's default
  /// per-user folder is used.
  void Inject(di::Optional<DataFolder> folder);

  /// Writes `data` over the file. A failure is logged and leaves the old file in place.
  void SaveData();
  /// Writes `newData` over the file, then makes it the record in memory.
  void SaveData(Data newData);
  /// Reads the file into `data`; a file that cannot be read is kept aside and the record becomes
  /// a new player's record.
  void RefreshData();

  /// Where the last load moved a file it could not read; empty when it moved none.
  const std::filesystem::path& KeptAsidePath() const { return _keptAside; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void CheckDB();
  void InitializeData();
  void StartAfresh(const std::string& reason);
  void RemoveLeftoverTemporaryFiles() const;

  DataFolder _folder{std::filesystem::path()};
  bool _hasFolder = false;
  bool _duplicate = false;
  bool _checked = false;
  // Set when a bad file could not be moved aside: saving then would overwrite it.
  bool _saveBlocked = false;
  std::filesystem::path _keptAside;
};

}  // namespace bw
