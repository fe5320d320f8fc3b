/*
 * Keeps analytics events in memory and writes them out as JSON lines. CustomEvent only queues;
 * Flush turns the queue into text, joins it to the old file content, trims the front to the size
 * limit and replaces the file. The queue is emptied last, so a throw on the way leaves it whole
 * for the next Flush.
 */
#include "platform/services/LocalAnalytics.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFile.h"

namespace bw {

std::shared_ptr<ServiceOperation> LocalAnalytics::Initialize() {
  auto op = std::make_shared<ServiceOperation>();
  std::error_code ec;
  std::filesystem::create_directories(_folder, ec);
  // The second test covers a path that exists but is not a folder.
  if (ec || !std::filesystem::is_directory(_folder, ec)) {
    op->Fail(_folder.string() + ": cannot make the analytics folder: " + ec.message());
  } else {
    op->Succeed();
  }
  return op;
}

void LocalAnalytics::CustomEvent(const std::string& name, AnalyticsParams params) {
  if (name.empty()) throw std::invalid_argument("an analytics event needs a name");
  _queue.push_back({name, std::move(params)});
}

void LocalAnalytics::Flush() {
  if (_queue.empty()) return;
  std::string lines;
  for (const auto& event : _queue) {
    // The ordered type keeps the sender's order. A repeated key keeps its first place and takes
    // the last value: a=1, b=2, a=3 gives {"a":3,"b":2}.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.params) {
      if (value.IsString()) {
        params[key] = value.String();
      } else if (value.IsInt()) {
        params[key] = value.Int();
      } else {
        params[key] = value.Bool();
      }
    }
    nlohmann::ordered_json line;
    line["event"] = event.name;
    line["params"] = std::move(params);
    // Replacement of bad UTF-8 keeps one odd scene name from losing the whole batch.
    lines += line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    lines += '\n';
  }
  std::error_code ec;
  std::filesystem::create_directories(_folder, ec);
  // An old file that cannot be read (gone bad, too large) is started afresh: these are counts
  // for the developer, not the player's progress.
  FileResult<std::string> old = ReadDataFile(File(), _maxFileBytes);
  std::string text = old ? std::move(old.Value()) : std::string();
  // If the old text stops in mid-line, the first new event would otherwise be glued to it.
  if (!text.empty() && text.back() != '\n') text += '\n';
  text += lines;
  if (text.size() > _maxFileBytes) {
    std::size_t cut = text.size() - _maxFileBytes;
    // Searching from cut - 1 keeps a line that starts exactly at the cut. With a limit of 10 and
    // three lines of 5 bytes, cut is 5, the newline at 4 is found and 5 bytes go; a cut of 6 would
    // find the one at 9 and drop two lines.
    std::size_t lineEnd = text.find('\n', cut == 0 ? 0 : cut - 1);
    text.erase(0, lineEnd == std::string::npos ? text.size() : lineEnd + 1);
  }
  // A returned value means failure. Throwing here skips the clear below, so the next Flush writes
  // these events again along with newer ones.
  if (auto failed = AtomicFile::Write(File(), text))
    throw std::runtime_error(File().string() + ": cannot write analytics events; they stay queued (" +
                             failed->message + ")");
  _queue.clear();
}

}  // namespace bw
