/*
 * Stands in for a game-services platform with two maps, achievement percentages and best scores,
 * held in memory and mirrored in a JSON file. The constructor loads the file, and a report that
 * changes a map rewrites it whole. Results go back through the callback queue, so callers hear
 * them on a later advance. Reports are refused until the queued sign-in answer has run. An empty
 * folder path means that saving is off for this run.
 */
#include "platform/services/LocalGameServices.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonFile.h"

namespace bw {
LocalGameServices::LocalGameServices(CallbackQueue& answers, std::filesystem::path dataFolder)
    : _answers(answers), _folder(std::move(dataFolder)) {
  LoadFile();
}

void LocalGameServices::LoadFile() {
  const auto file = File();
  try {
    bool missing = false;
    const auto doc = LoadJsonFile<nlohmann::ordered_json>(file, file.string(), &missing);
    // A missing file is the normal first start, not damage: the maps stay empty and saving stays
    // on.
    if (missing) return;
    const JsonField root(doc, file.string());
    root.Keys({"achievements", "scores"});
    // Filled as locals and moved in only after the last entry has been read, so a bad entry
    // halfway leaves the members empty and not half loaded.
    std::map<std::string, double> achievements;
    std::map<std::string, std::int64_t> scores;
    for (const char* part : {"achievements", "scores"}) {
      auto list = root.Find(part);
      if (!list) continue;
      if (!list->Value().is_object()) list->Expected("an object {\"id\": value, ...}");
      for (const auto& [id, value] : list->Value().items()) {
        const JsonField entry = (*list)[id];
        // The first letter tells the two parts apart: achievements are read as numbers, scores as
        // whole numbers over the full 64-bit range.
        if (part[0] == 'a') {
          achievements[id] = entry.Number();
        } else {
          scores[id] =
              entry.Whole(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
        }
      }
    }
    _achievements = std::move(achievements);
    _scores = std::move(scores);
  } catch (const DataFileError& e) {
    FileResult<std::filesystem::path> aside = AtomicFile::KeepAside(file);
    Log::Error(
        std::string("cannot read achievements: ") + e.what() + "; " +
        (aside ? "kept as " + aside.Value().string() : "left in place, and not written again in this run") +
        "; starting with none");
    // Writing over a file that could not be moved aside would lose it.
    if (!aside) _folder.clear();
  }
}

bool LocalGameServices::SaveFile() const {
  // LoadFile empties the folder when a damaged file could not be moved aside; stopping here keeps
  // that file from being overwritten.
  if (_folder.empty()) return false;
  nlohmann::json doc;
  doc["achievements"] = _achievements;
  doc["scores"] = _scores;
  std::error_code ec;
  std::filesystem::create_directories(_folder, ec);
  if (auto failed = AtomicFile::Write(File(), doc.dump(2) + "\n")) {
    Log::Error(failed->message);
    return false;
  }
  return true;
}

// Queues the result with no delay under the caller's watch. A caller that passed no function gets
// no queue entry.
void LocalGameServices::Answer(ServiceAnswer answer, bool success, LifeWatch watch) {
  if (!answer) return;
  _answers.Post([answer = std::move(answer), success] { answer(success); }, 0, std::move(watch));
}

void LocalGameServices::Authenticate(ServiceAnswer answer, LifeWatch watch) {
  // Queued under the service's lifetime, so the sign-in takes effect even if the caller has died
  // by then; the caller's watch guards only its own answer.
  _answers.Post(
      [this, answer = std::move(answer), watch] {
        _authenticated = true;
        if (answer && watch.Alive()) answer(true);
      },
      0, _life.Watch());
}

void LocalGameServices::ReportAchievementProgress(const std::string& id, double percent, ServiceAnswer answer,
                                                  LifeWatch watch) {
  // Refuses NaN and infinity before the min and max below, whose comparisons would give no useful
  // result for NaN. Only bad arguments are logged; a report before sign-in just gets its failure
  // answer.
  if (!_authenticated || id.empty() || !std::isfinite(percent) || percent < 0) {
    if (_authenticated)
      Log::Error("Achievement report refused: \"" + id + "\" at " + std::to_string(percent) + "%");
    return Answer(std::move(answer), false, std::move(watch));
  }
  auto [it, inserted] = _achievements.try_emplace(id, 0.0);
  // Caps at 100 and never goes down: with 40 stored, 25 leaves 40 and 130 gives 100.
  const double next = std::max(it->second, std::min(percent, 100.0));
  const bool changed = inserted || next != it->second;
  it->second = next;
  // An unchanged value costs no write and is answered with success. A first report counts as a
  // change even at 0, so the id gets into the file.
  const bool ok = !changed || SaveFile();
  Answer(std::move(answer), ok, std::move(watch));
}

void LocalGameServices::ReportScore(const std::string& board, std::int64_t value, ServiceAnswer answer,
                                    LifeWatch watch) {
  if (!_authenticated || board.empty()) return Answer(std::move(answer), false, std::move(watch));
  // The first score is stored as it is and not compared with 0, so a first score of -5 is kept.
  // After 300, a report of 250 changes nothing and still succeeds.
  auto [it, inserted] = _scores.try_emplace(board, value);
  const bool better = inserted || value > it->second;
  if (better) it->second = value;
  const bool ok = !better || SaveFile();
  Answer(std::move(answer), ok, std::move(watch));
}

// The list goes to the log as one line, in id order because the map is sorted. It reads the maps
// in memory, so no sign-in is needed.
void LocalGameServices::ShowAchievements() {
  ++_achievementScreens;
  std::ostringstream line;
  line << "Achievements:";
  if (_achievements.empty()) line << " none yet";
  for (const auto& [id, percent] : _achievements) line << ' ' << id << ' ' << percent << '%';
  Log::Info(line.str());
}

void LocalGameServices::ShowLeaderboard() {
  ++_leaderboardScreens;
  std::ostringstream line;
  line << "Leaderboards:";
  if (_scores.empty()) line << " no scores yet";
  for (const auto& [board, score] : _scores) line << ' ' << board << ' ' << score;
  Log::Info(line.str());
}

// An id never reported reads as 0, the same as one reported at 0; looking it up does not add it.
double LocalGameServices::AchievementProgress(const std::string& id) const {
  auto it = _achievements.find(id);
  return it == _achievements.end() ? 0.0 : it->second;
}

// Returns no value for an unknown board, since 0 and negative numbers are real scores.
std::optional<std::int64_t> LocalGameServices::BestScore(const std::string& board) const {
  auto it = _scores.find(board);
  if (it == _scores.end()) return std::nullopt;
  return it->second;
}

}  // namespace bw
