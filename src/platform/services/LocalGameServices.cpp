#include "platform/services/LocalGameServices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace bw {
namespace {

// Written through the player's files' atomic writer: a crash leaves either the old file or
// the new one, never half of each.
bool WriteAtomically(const std::filesystem::path& file, const std::string& contents, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (std::optional<FileError> failed = AtomicFile::Write(file, contents)) {
    error = failed->message;
    return false;
  }
  return true;
}

std::filesystem::path FreeAsidePath(const std::filesystem::path& file) {
  std::error_code ec;
  auto aside = file;
  aside += ".unreadable";
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
    aside = file;
    aside += ".unreadable." + std::to_string(n);
  }
  return aside;
}

}  // namespace

LocalGameServices::LocalGameServices(CallbackQueue& answers, std::filesystem::path dataFolder)
    : _answers(answers), _folder(std::move(dataFolder)) {
  LoadFile();
}

void LocalGameServices::LoadFile() {
  std::error_code ec;
  const auto file = File();
  if (!std::filesystem::exists(file, ec)) return;
  try {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open it");
    const auto doc = nlohmann::json::parse(in);
    if (!doc.is_object()) throw std::runtime_error("expected an object");
    const auto none = nlohmann::json::object();
    const auto& achievementsDoc = doc.contains("achievements") ? doc["achievements"] : none;
    const auto& scoresDoc = doc.contains("scores") ? doc["scores"] : none;
    if (!achievementsDoc.is_object() || !scoresDoc.is_object()) {
      throw std::runtime_error("achievements and scores must be objects");
    }
    std::map<std::string, double> achievements;
    std::map<std::string, std::int64_t> scores;
    for (const auto& [id, value] : achievementsDoc.items()) {
      if (!value.is_number()) throw std::runtime_error("achievements/" + id + ": expected a number");
      achievements[id] = value.get<double>();
    }
    for (const auto& [board, value] : scoresDoc.items()) {
      if (!value.is_number_integer())
        throw std::runtime_error("scores/" + board + ": expected a whole number");
      scores[board] = value.get<std::int64_t>();
    }
    _achievements = std::move(achievements);
    _scores = std::move(scores);
  } catch (const std::exception& e) {
    const auto aside = FreeAsidePath(file);
    std::filesystem::rename(file, aside, ec);
    Log::Error(file.string() + ": cannot read achievements (" + e.what() + "); " +
               (ec ? "left in place, and not written again in this run" : "kept as " + aside.string()) +
               "; starting with none");
    // Writing over a file that could not be moved aside would lose it.
    if (ec) _folder.clear();
  }
}

bool LocalGameServices::SaveFile() const {
  if (_folder.empty()) return false;
  nlohmann::json doc;
  doc["achievements"] = _achievements;
  doc["scores"] = _scores;
  std::string error;
  if (!WriteAtomically(File(), doc.dump(2) + "\n", error)) {
    Log::Error(error);
    return false;
  }
  return true;
}

void LocalGameServices::Answer(ServiceAnswer answer, bool success, LifeWatch watch) {
  if (!answer) return;
  _answers.Post([answer = std::move(answer), success] { answer(success); }, 0, std::move(watch));
}

void LocalGameServices::Authenticate(ServiceAnswer answer, LifeWatch watch) {
  _answers.Post(
      [this, answer = std::move(answer), watch] {
        _authenticated = true;
        if (answer && watch.Alive()) answer(true);
      },
      0, _life.Watch());
}

void LocalGameServices::ReportAchievementProgress(const std::string& id, double percent, ServiceAnswer answer,
                                                  LifeWatch watch) {
  if (!_authenticated || id.empty() || !std::isfinite(percent) || percent < 0) {
    if (_authenticated)
      Log::Error("Achievement report refused: \"" + id + "\" at " + std::to_string(percent) + "%");
    return Answer(std::move(answer), false, std::move(watch));
  }
  auto [it, inserted] = _achievements.try_emplace(id, 0.0);
  const double next = std::max(it->second, std::min(percent, 100.0));
  const bool changed = inserted || next != it->second;
  it->second = next;
  const bool ok = !changed || SaveFile();
  Answer(std::move(answer), ok, std::move(watch));
}

void LocalGameServices::ReportScore(const std::string& board, std::int64_t value, ServiceAnswer answer,
                                    LifeWatch watch) {
  if (!_authenticated || board.empty()) return Answer(std::move(answer), false, std::move(watch));
  auto [it, inserted] = _scores.try_emplace(board, value);
  const bool better = inserted || value > it->second;
  if (better) it->second = value;
  const bool ok = !better || SaveFile();
  Answer(std::move(answer), ok, std::move(watch));
}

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

double LocalGameServices::AchievementProgress(const std::string& id) const {
  auto it = _achievements.find(id);
  return it == _achievements.end() ? 0.0 : it->second;
}

std::optional<std::int64_t> LocalGameServices::BestScore(const std::string& board) const {
  auto it = _scores.find(board);
  if (it == _scores.end()) return std::nullopt;
  return it->second;
}

}  // namespace bw
