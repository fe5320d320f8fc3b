#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

enum class LogLevel { Info, Warning, Error };

/// The game's plain log: informational, warning and error lines. Lines go to one sink at a
/// time; the default sink writes to the platform log (standard error until the device layer
/// installs its own). The game never writes a log file.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);

  /// Replaces the sink; returns the previous one so it can be put back.
  static Sink SetSink(Sink sink);
  static void ResetSink();
};

/// Captures every line written while it lives; restores the previous sink when it goes.
class CapturedLog {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  CapturedLog();
  ~CapturedLog();
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  const std::vector<Line>& Lines() const { return _lines; }
  /// True when some line of that level contains `fragment`.
  bool Contains(LogLevel level, std::string_view fragment) const;
  void Clear() { _lines.clear(); }

 private:
  std::vector<Line> _lines;
  Log::Sink _previous;
};

}  // namespace bw
