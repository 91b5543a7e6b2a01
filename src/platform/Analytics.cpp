/*
 * Records progression events in memory, then passes each to the output file and the listener if
 * these are set. The static calls forward to the bound service and do nothing when it is null. A
 * file that fails is closed, and recording goes on without it.
 */
#include "platform/Analytics.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace kestrel {

namespace {
Analytics* g_analytics = nullptr;
}

const char* ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}

void Analytics::Bind(Analytics* service) { g_analytics = service; }
Analytics* Analytics::Current() { return g_analytics; }

void Analytics::Initialize() {
  if (g_analytics) g_analytics->Start();
}

void Analytics::NewProgressionEvent(ProgressionStatus status, const std::string& text) {
  if (g_analytics) g_analytics->Record(status, text);
}

void Analytics::Record(ProgressionStatus status, const std::string& text) {
  events_.Add({status, text, Now()});
  const AnalyticsEvent& event = events_.back();
  if (out_.is_open()) WriteLine(event);
  if (listener_) listener_(event);
}

void Analytics::SetOutputFile(const std::string& path) {
  out_.close();
  // Closing a stream that has no open file sets its fail bit, which is dropped here.
  out_.clear();
  path_ = path;
  if (path.empty()) return;
  out_.open(path, std::ios::app);
  if (!out_) {
    Log::Error("Analytics: cannot open " + path + "; events are kept in memory only");
    out_.close();
  }
}

void Analytics::WriteLine(const AnalyticsEvent& event) {
  nlohmann::json line = {
      {"event", "progression"}, {"status", ToString(event.status)}, {"text", event.text}, {"time", event.time}};
  // Invalid UTF-8 in a text is replaced rather than thrown out of the frame.
  out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Flushing each line brings a write error to light at the event that caused it.
  out_.flush();
  if (!out_) {
    Log::Error("Analytics: writing to " + path_ + " failed; events are kept in memory only");
    // Once closed, Record skips the file, so the error is logged once and not for every later
    // event.
    out_.close();
  }
}

}  // namespace kestrel
