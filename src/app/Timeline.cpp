/*
 * Writes a run's events as text or JSON lines and keeps a running hash of them. Add and Note both
 * pass through Write, which hashes an event before the view can drop it, so the fingerprint
 * depends neither on the chosen view nor on the output format. AddBlock and AddReport write
 * straight to the stream, past both the view and the hash. Time and frame come from the clock and
 * are 0 while there is none.
 */
#include "app/Timeline.h"

#include <cmath>
#include <sstream>
#include <string_view>

#include "platform/Mathf.h"
#include "platform/Time.h"

namespace kestrel {

namespace {

// The default view and ParseView both work from this list: a kind missing here would be hidden and
// its name refused.
constexpr EventKind kAllKinds[] = {EventKind::Scene, EventKind::Ui,  EventKind::Text,
                                   EventKind::Sound, EventKind::Pref, EventKind::Analytics,
                                   EventKind::Ad,    EventKind::Log,  EventKind::Script};

// The indent of -1 keeps the object on one line, and JSON escapes line breaks itself, so only the
// text output needs OneLine.
std::string Dump(const nlohmann::ordered_json& line) {
  // Text from the game may hold invalid UTF-8; it is replaced rather than thrown.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// One event is one line: line breaks inside a text are written as \n.
std::string OneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

}  // namespace

Timeline::Timeline(std::ostream& out, bool json)
    : out_(out), json_(json), view_{{std::begin(kAllKinds), std::end(kAllKinds)}, false} {}

// The stream must outlive the timeline, which still uses it here.
Timeline::~Timeline() { out_.flush(); }

const char* Timeline::KindName(EventKind kind) {
  switch (kind) {
    case EventKind::Scene: return "scene";
    case EventKind::Ui: return "ui";
    case EventKind::Text: return "text";
    case EventKind::Sound: return "sound";
    case EventKind::Pref: return "pref";
    case EventKind::Analytics: return "analytics";
    case EventKind::Ad: return "ad";
    case EventKind::Log: return "log";
    case EventKind::Script: return "script";
  }
  return "event";
}

std::optional<TimelineView> Timeline::ParseView(const std::string& list, std::string& error) {
  TimelineView all{{std::begin(kAllKinds), std::end(kAllKinds)}, false};
  if (list == "all") return all;
  // "all" and "concise" count only as the whole list; "concise,ui" fails as an unknown kind.
  if (list == "concise") return TimelineView{all.kinds, true};
  std::set<EventKind> kinds;
  std::stringstream words(list);
  std::string word;
  while (std::getline(words, word, ',')) {
    if (word.empty()) continue;
    bool known = false;
    for (EventKind kind : kAllKinds) {
      if (word != KindName(kind)) continue;
      kinds.insert(kind);
      known = true;
    }
    if (!known) {
      error = "unknown kind '" + word + "' (all, concise, or kinds: scene,ui,text,sound,pref,analytics,ad,log,script)";
      return std::nullopt;
    }
  }
  // An empty list, or one of commas alone, shows everything.
  if (kinds.empty()) return all;
  return TimelineView{kinds, false};
}

double Timeline::Now() const {
  if (!clock_) return 0;
  // Rounded to the millisecond printed, so that text and JSON show the same time.
  return std::round(clock_->realtimeSinceStartup * 1000.0) / 1000.0;
}

long Timeline::Frame() const { return clock_ ? clock_->frameCount : 0; }

// "[%8.3f] %-10s ", written without parsing the format for every line.
std::string Timeline::Stamp(const char* kind) const {
  const std::string time = FixedText(Now(), 3);
  const std::string_view name = kind;
  std::string stamp = "[";
  // Pads without cutting: "1.500" gets three spaces in front, a longer time widens the column. The
  // size tests keep the unsigned subtraction from wrapping round.
  stamp.append(time.size() < 8 ? 8 - time.size() : 0, ' ').append(time).append("] ").append(name);
  stamp.append(name.size() < 10 ? 10 - name.size() : 0, ' ').append(" ");
  return stamp;
}

void Timeline::Add(EventKind kind, const std::string& text) { Write(kind, text, false); }
void Timeline::Note(EventKind kind, const std::string& text) { Write(kind, text, true); }

void Timeline::Write(EventKind kind, const std::string& text, bool notable) {
  // Runs that differ only in their Script events get the same fingerprint.
  if (kind != EventKind::Script) Fingerprint(kind, text);
  if (!view_.kinds.count(kind) || (view_.concise && !notable)) return;
  if (json_)
    out_ << Dump({{"time", Now()}, {"frame", Frame()}, {"kind", KindName(kind)}, {"text", text}}) << '\n';
  else
    out_ << Stamp(KindName(kind)) << OneLine(text) << '\n';
}

// Hashes the frame, not the time, so that a run at another speed can still match. "OK" of kind ui
// in frame 12 goes in as "12 ui OK" and a line break; changing this layout or a kind's name
// changes the fingerprint of an unchanged run.
void Timeline::Fingerprint(EventKind kind, const std::string& text) {
  hash_.Add(std::to_string(Frame()));
  hash_.Add(" ");
  hash_.Add(KindName(kind));
  hash_.Add(" ");
  hash_.Add(text);
  hash_.Add("\n");
}

void Timeline::AddBlock(EventKind kind, const std::string& text, const std::vector<std::string>& lines) {
  if (json_) {
    out_ << Dump({{"time", Now()}, {"frame", Frame()}, {"kind", KindName(kind)}, {"text", text}, {"lines", lines}})
         << '\n';
  } else {
    const std::string stamp = Stamp(KindName(kind));
    out_ << stamp << OneLine(text) << '\n';
    // Further lines are indented by the width of the stamp, to stand under the first text.
    for (const std::string& line : lines) out_ << std::string(stamp.size(), ' ') << OneLine(line) << '\n';
  }
}

void Timeline::AddReport(const std::string& kind, const std::string& text, const nlohmann::ordered_json& fields) {
  if (json_) {
    nlohmann::ordered_json line = {{"time", Now()}, {"frame", Frame()}, {"kind", kind}, {"text", text}};
    // A field named like one of the four standard keys replaces it. The text form shows no fields,
    // so `text` must make sense alone.
    line.update(fields);
    out_ << Dump(line) << '\n';
  } else {
    out_ << Stamp(kind.c_str()) << OneLine(text) << '\n';
  }
  // A run's report marks its progress (a mission done); whoever follows the output sees it now.
  out_.flush();
}

}  // namespace kestrel
