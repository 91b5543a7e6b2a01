#pragma once
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/TextHash.h"

namespace kestrel {

struct Clock;

enum class EventKind { Scene, Ui, Text, Sound, Pref, Analytics, Ad, Log, Script };

// What a timeline prints: the events of some kinds, or (concise) only the notable ones.
struct TimelineView {
  std::set<EventKind> kinds;
  bool concise = false;
};

// What a player would see and hear, one line per event, printed as it happens: as text
// ("[  12.350] scene      activate MM") or as JSON lines. Times are seconds since the start
// of the run on the virtual clock. The lines are buffered: a thousand events of a fast headless
// run cost a few writes, not one each. They reach the output with the run's reports (a
// mission's summary), when the timeline ends (the run's exit) or when the stream's buffer is
// full; a command flushes before it waits for its input, so that a person sees everything up
// to the prompt.
class Timeline {
 public:
  Timeline(std::ostream& out, bool json);
  ~Timeline();
  Timeline(const Timeline&) = delete;
  Timeline& operator=(const Timeline&) = delete;

  // "all" (or nothing) for every kind, "concise" for the notable events, or the kinds of a
  // comma list ("scene,ui"); the reason when a word is unknown.
  static std::optional<TimelineView> ParseView(const std::string& list, std::string& error);
  static const char* KindName(EventKind kind);

  void SetClock(const Clock* clock) { clock_ = clock; }
  void Show(TimelineView view) { view_ = std::move(view); }

  void Add(EventKind kind, const std::string& text);
  // A notable event, which the concise view prints too: a scene change, a mission's start, a
  // kill, a result, a script's command.
  void Note(EventKind kind, const std::string& text);
  // The hash of every event the game made so far, shown or not, with its frame: the script's
  // own lines and the run's reports are left out, so that two runs of one game compare equal.
  std::string Hash() const { return hash_.Hex(); }
  // An event with lines below it (the dump of the screen); printed whatever kinds are shown.
  void AddBlock(EventKind kind, const std::string& text, const std::vector<std::string>& lines);
  // A line of the run's own report under its own kind (the autoplay summary), printed whatever
  // kinds are shown; in JSON its fields stand beside the text.
  void AddReport(const std::string& kind, const std::string& text, const nlohmann::ordered_json& fields);

 private:
  double Now() const;
  long Frame() const;
  std::string Stamp(const char* kind) const;
  void Write(EventKind kind, const std::string& text, bool notable);
  // Adds "<frame> <kind> <text>\n" to the hash, piece by piece.
  void Fingerprint(EventKind kind, const std::string& text);

  std::ostream& out_;
  bool json_;
  const Clock* clock_ = nullptr;
  TimelineView view_;
  TextHash hash_;
};

}  // namespace kestrel
