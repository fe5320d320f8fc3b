#include "platform/services/LocalAnalytics.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

namespace bw {

std::shared_ptr<ServiceOperation> LocalAnalytics::Initialize() {
  auto op = std::make_shared<ServiceOperation>();
  std::error_code ec;
  std::filesystem::create_directories(_folder, ec);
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
  std::ofstream out(File(), std::ios::app | std::ios::binary);
  if (out) {
    out << lines;
    out.flush();
  }
  if (!out) throw std::runtime_error(File().string() + ": cannot write analytics events; they stay queued");
  _queue.clear();
}

}  // namespace bw
