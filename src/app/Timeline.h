#pragma once
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kestrel {

struct Clock;

enum class EventKind { Scene, Ui, Text, Sound, Pref, Analytics, Ad, Log, Script };

// What a player would see and hear, one line per event, printed as it happens: as text
// ("[  12.350] scene      activate MM") or as JSON lines. Times are seconds since the start
// of the run on the virtual clock.
class Timeline {
 public:
  Timeline(std::ostream& out, bool json);

  // Every kind, or the kinds of a comma list ("scene,ui"); the reason when a word is unknown.
  static std::optional<std::set<EventKind>> ParseKinds(const std::string& list, std::string& error);
  static const char* KindName(EventKind kind);

  void SetClock(const Clock* clock) { clock_ = clock; }
  void Show(std::set<EventKind> kinds) { shown_ = std::move(kinds); }
  bool Shows(EventKind kind) const { return shown_.count(kind) > 0; }

  void Add(EventKind kind, const std::string& text);
  // An event with lines below it (the dump of the screen); printed whatever kinds are shown.
  void AddBlock(EventKind kind, const std::string& text, const std::vector<std::string>& lines);
  // A line of the run's own report under its own kind (the autoplay summary), printed whatever
  // kinds are shown; in JSON its fields stand beside the text.
  void AddReport(const std::string& kind, const std::string& text, const nlohmann::ordered_json& fields);

 private:
  double Now() const;
  long Frame() const;
  std::string Stamp(const char* kind) const;

  std::ostream& out_;
  bool json_;
  const Clock* clock_ = nullptr;
  std::set<EventKind> shown_;
};

}  // namespace kestrel
