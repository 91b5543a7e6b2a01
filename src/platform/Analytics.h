#pragma once
#include <fstream>
#include <functional>
#include <string>

#include "platform/History.h"

namespace kestrel {

enum class ProgressionStatus { Start, Complete, Fail };

// "start", "complete" or "fail", as written to the event file.
const char* ToString(ProgressionStatus status);

struct AnalyticsEvent {
  ProgressionStatus status;
  std::string text;
  double time;
};

// The analytics service of one engine: progression events kept in memory and, when an
// output file is set, appended to it as JSON lines. Game code reaches it through the
// static facade, which drops calls while no service is bound.
class Analytics {
 public:
  using Listener = std::function<void(const AnalyticsEvent&)>;

  // Facade over the bound service.
  static void Bind(Analytics* service);
  static Analytics* Current();
  static void Initialize();
  static void NewProgressionEvent(ProgressionStatus status, const std::string& text);

  void Start() { started_ = true; }
  bool IsStarted() const { return started_; }
  void Record(ProgressionStatus status, const std::string& text);

  // Appends to this file from now on; an empty path stops writing to a file. A file that cannot
  // be opened is logged as an error.
  void SetOutputFile(const std::string& path);
  bool IsWriting() const { return out_.is_open(); }
  // The source of event times (the engine's game time); without one events carry 0.
  void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }
  void SetListener(Listener listener) { listener_ = std::move(listener); }

  // The latest events.
  const History<AnalyticsEvent>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }

 private:
  double Now() const { return clock_ ? clock_() : 0.0; }
  void WriteLine(const AnalyticsEvent& event);

  bool started_ = false;
  History<AnalyticsEvent> events_;
  std::function<double()> clock_;
  Listener listener_;
  std::string path_;
  std::ofstream out_;
};

}  // namespace kestrel
