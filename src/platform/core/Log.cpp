/*
 * Sends each log line to the single sink held by CurrentSink, which starts as StderrSink.
 * CapturedLog swaps its own sink in through SetSink and puts the previous one back when destroyed,
 * so nested captures must end in reverse order.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace bw {
namespace {

void StderrSink(LogLevel level, std::string_view line) {
  const char* prefix = level == LogLevel::Error ? "ERROR: " : level == LogLevel::Warning ? "WARNING: " : "";
  // The precision bounds the output because a string_view need not end in a zero byte.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

Log::Sink& CurrentSink() {
  static Log::Sink sink = StderrSink;
  return sink;
}

}  // namespace

void Log::Info(std::string_view line) { CurrentSink()(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { CurrentSink()(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { CurrentSink()(LogLevel::Error, line); }

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  // An empty sink falls back to standard error, since calling an empty std::function would throw.
  CurrentSink() = sink ? std::move(sink) : Sink(StderrSink);
  return previous;
}

void Log::ResetSink() { CurrentSink() = StderrSink; }

CapturedLog::CapturedLog() {
  _previous = Log::SetSink([this](LogLevel level, std::string_view text) {
    _lines.push_back({level, std::string(text)});
  });
}

CapturedLog::~CapturedLog() { Log::SetSink(std::move(_previous)); }

bool CapturedLog::Contains(LogLevel level, std::string_view fragment) const {
  for (const auto& line : _lines) {
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace bw
