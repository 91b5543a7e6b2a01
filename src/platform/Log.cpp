/*
 * Routes log lines to the bound LogSinks, which records each one and hands it to its sinks in the
 * order they were added; with none bound, lines go straight to stderr.
 */
#include "platform/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace kestrel {

namespace {
// Not owned: the binder must rebind or pass null before the sinks are destroyed.
LogSinks* g_sinks = nullptr;
}

int LogSinks::Add(Sink sink) {
  sinks_.emplace_back(nextId_, std::move(sink));
  return nextId_++;
}

void LogSinks::Remove(int id) {
  std::erase_if(sinks_, [id](const auto& s) { return s.first == id; });
}

void LogSinks::Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  // Recorded before the sinks run, so a sink that reads Lines already finds this line. Sinks must
  // not add or remove sinks during the loop below.
  lines_.Add(line);
  for (auto& [id, sink] : sinks_) sink(line);
}

bool LogSinks::Contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

static void WriteLine(LogLevel level, std::string_view text) {
  if (g_sinks) {
    g_sinks->Write(level, text);
    return;
  }
  std::cerr << (level == LogLevel::Error ? "error: " : "") << text << '\n';
}

void Log::Info(std::string_view text) { WriteLine(LogLevel::Info, text); }
void Log::Error(std::string_view text) { WriteLine(LogLevel::Error, text); }
void Log::Bind(LogSinks* sinks) { g_sinks = sinks; }
LogSinks* Log::Current() { return g_sinks; }

LogSinks::Sink Log::Terminal() {
  return [](const LogLine& l) {
    std::cerr << (l.level == LogLevel::Error ? "error: " : "") << l.text << '\n';
  };
}

LogSinks::Sink Log::File(const std::string& path) {
  // Shared because std::function needs a copyable callable and a stream cannot be copied.
  auto out = std::make_shared<std::ofstream>(path, std::ios::app);
  return [out](const LogLine& l) {
    *out << (l.level == LogLevel::Error ? "error: " : "info: ") << l.text << '\n';
    out->flush();
  };
}

}  // namespace kestrel
