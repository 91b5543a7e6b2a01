#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/History.h"

namespace kestrel {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// Where log lines go. The current engine owns one; the static facade writes to it.
class LogSinks {
 public:
  using Sink = std::function<void(const LogLine&)>;
  int Add(Sink sink);
  void Remove(int id);
  void Write(LogLevel level, std::string_view text);
  // The latest lines, kept in memory for tests and playtest expectations.
  const History<LogLine>& Lines() const { return lines_; }
  void ClearLines() { lines_.clear(); }
  bool Contains(std::string_view text) const;

 private:
  std::vector<std::pair<int, Sink>> sinks_;
  History<LogLine> lines_;
  int nextId_ = 1;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Error(std::string_view text);
  // Binds the sinks of the current engine (null when there is none: lines go to stderr).
  static void Bind(LogSinks* sinks);
  static LogSinks* Current();
  // A sink that prints to the terminal; used by the program and by tests that want to see lines.
  static LogSinks::Sink Terminal();
  // A sink that appends to a file.
  static LogSinks::Sink File(const std::string& path);
};

}  // namespace kestrel
