/*
 * Turns a run's recording into JSON text and back, and moves that text to and from disk. Save
 * writes what ToJsonText builds; Load hands a file's text to FromJsonText, which reads the header,
 * the rank replies, the preferences and the commands in turn and gives up at the first fault with
 * a reason in `error`. The header comes first because its checks prove that the lists exist and
 * its frame count bounds the commands. What the writing functions produce has to pass the reading
 * ones, so a field changed on one side must change on the other.
 */
#include "app/Recording.h"

#include <climits>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace kestrel {

namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kFormat = "kestrel-recording";
constexpr int kVersion = 2;
// The longest run a recording may describe: a day of frames at 60 a second.
constexpr unsigned long long kMaxFrames = 60ULL * 60 * 60 * 24;

// A float is widened to double, so 0.1f is written as 0.10000000149011612; narrowing it on reading
// gives back the same float.
Json ValueToJson(const PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) return *i;
  if (const float* f = std::get_if<float>(&value)) return *f;
  return std::get<std::string>(value);
}

// The stored kind decides, not the look of the number: 1 is accepted as a Float, but 1.0 is no
// Int, and 3000000000 is refused as an Int because it would not fit.
std::optional<PrefValue> ValueFromJson(PrefKind kind, const Json& v) {
  switch (kind) {
    case PrefKind::Int:
      if (v.is_number_integer() && v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX)
        return PrefValue(static_cast<int>(v.get<long long>()));
      return std::nullopt;
    case PrefKind::Float:
      if (v.is_number()) return PrefValue(v.get<float>());
      return std::nullopt;
    case PrefKind::Text:
      if (v.is_string()) return PrefValue(v.get<std::string>());
      return std::nullopt;
  }
  return std::nullopt;
}

// Zero is a valid count, while negative numbers and fractions are not unsigned and fail. The
// limit, 5184000, fits a long of 32 bits, so callers may read a checked value with get<long>().
bool IsFrameCount(const Json& v) { return v.is_number_unsigned() && v.get<unsigned long long>() <= kMaxFrames; }

std::optional<PrefEntry> EntryFromJson(const Json& item, std::string& error) {
  if (!item.is_object() || !item.contains("key") || !item["key"].is_string() || !item.contains("kind") ||
      !item["kind"].is_string() || !item.contains("value")) {
    error = "a preference needs a text \"key\", a \"kind\" and a \"value\"";
    return std::nullopt;
  }
  std::optional<PrefKind> kind = ParsePrefKind(item["kind"].get<std::string>());
  // An unknown kind and a value that does not fit its kind both leave this empty, so the one
  // message below covers the two cases.
  std::optional<PrefValue> value = kind ? ValueFromJson(*kind, item["value"]) : std::nullopt;
  if (!value) {
    error = "preference '" + item["key"].get<std::string>() + "' has no value of kind '" +
            item["kind"].get<std::string>() + "' (kinds: int, float, text)";
    return std::nullopt;
  }
  return PrefEntry{item["key"].get<std::string>(), *value};
}

// The contains() test must come first: on a const Json, operator[] may not be used with an absent
// key. On anything but an object contains() is false, so this is too.
bool IsText(const Json& item, const char* key) { return item.contains(key) && item[key].is_string(); }

// "passed", or "failed: " and what was found instead.
constexpr const char* kPassed = "passed";
constexpr const char* kFailed = "failed: ";

Json OutcomeToJson(const std::optional<std::string>& failure) { return failure ? kFailed + *failure : kPassed; }

// Reverses OutcomeToJson. "failed: no button" sets the failure to "no button", and a bare "failed:
// " sets an empty text, which still counts as a failure. When the command passed, `failure` is
// left untouched, so the caller hands in an empty one.
bool OutcomeFromJson(const std::string& text, std::optional<std::string>& failure) {
  if (text == kPassed) return true;
  if (text.rfind(kFailed, 0) != 0) return false;
  failure = text.substr(std::string(kFailed).size());
  return true;
}

// Checks the shape, then the frames, then the outcome, and parses the command text last. `after`
// is the start of the command before this one.
std::optional<RecordedCommand> CommandFromJson(const Json& item, long frames, long after, std::string& error) {
  if (!item.is_object() || !item.contains("frame") || !IsFrameCount(item["frame"]) || !item.contains("until") ||
      !IsFrameCount(item["until"]) || !item.contains("line") || !item["line"].is_number_integer() ||
      !IsText(item, "command") || !IsText(item, "outcome") || !IsText(item, "timeline")) {
    error = "a command needs a \"frame\", an \"until\", a \"line\" and text \"command\", \"outcome\" and "
            "\"timeline\"";
    return std::nullopt;
  }
  RecordedCommand out;
  out.frame = item["frame"].get<long>();
  out.until = item["until"].get<long>();
  out.timeline = item["timeline"].get<std::string>();
  const std::string text = item["command"].get<std::string>();
  // With after 40 and frames 100, a command running from 40 to 100 is accepted and one starting at
  // 39 is refused. A command may start and end in the same frame.
  if (out.frame < after || out.until < out.frame || out.until > frames) {
    error = "command '" + text + "' runs from frame " + std::to_string(out.frame) + " to " +
            std::to_string(out.until) + ", outside " + std::to_string(after) + ".." + std::to_string(frames);
    return std::nullopt;
  }
  if (!OutcomeFromJson(item["outcome"].get<std::string>(), out.failure)) {
    error = "command '" + text + "': the outcome is neither \"passed\" nor \"failed: ...\"";
    return std::nullopt;
  }
  // The text goes through the script's own parser again, with the line number it was recorded
  // with. A result with neither command nor error is reported as "empty".
  PlaytestScript::LineResult parsed = PlaytestScript::ParseLine(text, item["line"].get<int>());
  if (!parsed.command) {
    error = "command '" + text + "': " + (parsed.error ? parsed.error->reason : std::string("empty"));
    return std::nullopt;
  }
  out.command = std::move(*parsed.command);
  return out;
}

// An empty entry list is still written as an array, because ReadRanks refuses a reply without one.
Json RankRepliesToJson(const std::vector<RankDelivery>& replies) {
  Json list = Json::array();
  for (const RankDelivery& d : replies) {
    Json entries = Json::array();
    for (const RankEntry& e : d.reply.entries)
      entries.push_back({{"id", e.id}, {"name", e.name}, {"flag", e.flag}, {"kills", e.kills}, {"headshots", e.headshots}});
    list.push_back({{"frame", d.frame},
                    {"kind", d.reply.kind == RankRequestKind::Submit ? "submit" : "fetch"},
                    {"ok", d.reply.ok},
                    {"error", d.reply.error},
                    {"entries", entries}});
  }
  return list;
}

bool IsInt(const Json& item, const char* key) {
  return item.contains(key) && item[key].is_number_integer() && item[key].get<long long>() >= INT_MIN &&
         item[key].get<long long>() <= INT_MAX;
}

// The optional "ranks" section: {"online": bool, "replies": [...]}, the replies in frame order.
bool ReadRanks(const Json& doc, Recording& out, std::string& error) {
  // Without the section, ranksOnline stays false and there are no replies; ToJsonText leaves it
  // out for such a run.
  if (!doc.contains("ranks")) return true;
  const Json& ranks = doc["ranks"];
  // Set ahead of the checks because each refusal below gives this same message; it is cleared once
  // all replies are read.
  error = "\"ranks\" needs \"online\" and \"replies\" of frame, kind (submit or fetch), ok, error and entries";
  if (!ranks.is_object() || !ranks.contains("online") || !ranks["online"].is_boolean() || !ranks.contains("replies") ||
      !ranks["replies"].is_array())
    return false;
  out.ranksOnline = ranks["online"].get<bool>();
  long after = 0;
  for (const Json& item : ranks["replies"]) {
    // Replies may share a frame, but none may lie before its predecessor. Replies read before a
    // fault stay in `out`, which FromJsonText then discards.
    if (!item.is_object() || !item.contains("frame") || !IsFrameCount(item["frame"]) || !IsText(item, "kind") ||
        (item["kind"] != "submit" && item["kind"] != "fetch") || !item.contains("ok") || !item["ok"].is_boolean() ||
        !IsText(item, "error") || !item.contains("entries") || !item["entries"].is_array() ||
        item["frame"].get<long>() < after)
      return false;
    RankDelivery d{item["frame"].get<long>(),
                   RankReply{item["kind"] == "submit" ? RankRequestKind::Submit : RankRequestKind::Fetch,
                             item["ok"].get<bool>(), item["error"].get<std::string>(), {}}};
    for (const Json& e : item["entries"]) {
      if (!e.is_object() || !IsInt(e, "id") || !IsText(e, "name") || !IsInt(e, "flag") || !IsInt(e, "kills") ||
          !IsInt(e, "headshots"))
        return false;
      d.reply.entries.push_back({e["id"].get<int>(), e["name"].get<std::string>(), e["flag"].get<int>(),
                                 e["kills"].get<int>(), e["headshots"].get<int>()});
    }
    after = d.frame;
    out.rankReplies.push_back(std::move(d));
  }
  error.clear();
  return true;
}

// Format and version are tested before the fields, so that a foreign file or another version gets
// its own message rather than a list of missing fields. The seed may use all 64 bits but not be
// negative. "ads" is optional, and when it is absent or not a text the default stays.
bool ReadHeader(const Json& doc, Recording& out, std::string& error) {
  if (!doc.is_object() || !doc.contains("format") || doc["format"] != kFormat) {
    error = "not a kestrel recording";
    return false;
  }
  if (!doc.contains("version") || doc["version"] != kVersion) {
    error = "recording version " + (doc.contains("version") ? doc["version"].dump() : std::string("(none)")) +
            " is not supported (expected " + std::to_string(kVersion) + ")";
    return false;
  }
  if (!doc.contains("seed") || !doc["seed"].is_number_unsigned() || !IsText(doc, "script") ||
      !doc.contains("frames") || !IsFrameCount(doc["frames"]) || !IsText(doc, "timeline") || !doc.contains("prefs") ||
      !doc["prefs"].is_array() || !doc.contains("commands") || !doc["commands"].is_array()) {
    error = "a recording needs \"seed\", \"script\", \"frames\" (0 to " + std::to_string(kMaxFrames) +
            "), \"timeline\", \"prefs\" and \"commands\"";
    return false;
  }
  out.seed = doc["seed"].get<std::uint64_t>();
  if (IsText(doc, "ads")) out.ads = doc["ads"].get<std::string>();
  out.script = doc["script"].get<std::string>();
  out.frames = doc["frames"].get<long>();
  out.timeline = doc["timeline"].get<std::string>();
  return true;
}

}  // namespace

std::string Recording::ToJsonText() const {
  Json prefList = Json::array();
  for (const PrefEntry& e : prefs)
    prefList.push_back({{"key", e.key}, {"kind", PrefKindName(KindOf(e.value))}, {"value", ValueToJson(e.value)}});
  Json commandList = Json::array();
  for (const RecordedCommand& c : commands)
    commandList.push_back({{"frame", c.frame},
                           {"until", c.until},
                           {"line", c.command.line},
                           {"command", c.command.Text()},
                           {"outcome", OutcomeToJson(c.failure)},
                           {"timeline", c.timeline}});
  // ordered_json keeps the keys in the order given here.
  Json doc = {{"format", kFormat}, {"version", kVersion}, {"seed", seed},       {"script", script},
              {"frames", frames},  {"timeline", timeline}, {"prefs", prefList}, {"commands", commandList}};
  if (!ads.empty()) doc["ads"] = ads;
  if (ranksOnline) doc["ranks"] = {{"online", true}, {"replies", RankRepliesToJson(rankReplies)}};
  // Invalid UTF-8 in a text is replaced, where the default handler would throw and lose the
  // recording.
  return doc.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<Recording> Recording::FromJsonText(const std::string& text, std::string& error) {
  // The last argument turns parse exceptions off; a syntax error gives a discarded value instead.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  Recording out;
  if (!ReadHeader(doc, out, error) || !ReadRanks(doc, out, error)) return std::nullopt;
  for (const Json& item : doc["prefs"]) {
    std::optional<PrefEntry> entry = EntryFromJson(item, error);
    if (!entry) return std::nullopt;
    out.prefs.push_back(std::move(*entry));
  }
  // Commands must be in order of their start, but may overlap: after one that ran from 10 to 50,
  // the next may start at 10 or 30, not at 9.
  long after = 0;
  for (const Json& item : doc["commands"]) {
    std::optional<RecordedCommand> command = CommandFromJson(item, out.frames, after, error);
    if (!command) return std::nullopt;
    after = command->frame;
    out.commands.push_back(std::move(*command));
  }
  return out;
}

bool Recording::Save(const std::filesystem::path& file, std::string& error) const {
  std::filesystem::path partial = file;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << ToJsonText();
    // Output is buffered, so a full disk may show only at the flush; the stream is tested after
    // it. The block then closes the file before it is moved.
    out.flush();
    if (!out) {
      error = "cannot write " + partial.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    error = "cannot move " + partial.string() + " to " + file.string() + ": " + ec.message();
    // This call overwrites `ec`, so the message has to be built before it.
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

std::string Recording::CheckWritable(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) return file.string() + " exists and is not a regular file";
  // A bare name such as run.json has no parent path and means the current folder.
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  if (!fs::is_directory(folder, ec)) return "the folder " + folder.string() + " does not exist";
  fs::path probe = file;
  probe += ".partial";
  // The recording is written beside the file first, so that is what must be possible.
  const bool existed = fs::exists(probe, ec);
  // Append mode leaves the contents of an existing partial file alone. The temporary stream is
  // closed at the end of this statement, before the probe is removed, and only a probe created
  // here is removed.
  const bool writable = std::ofstream(probe, std::ios::binary | std::ios::app).good();
  if (!existed) fs::remove(probe, ec);
  return writable ? "" : "cannot write " + probe.string() + " in the folder " + folder.string();
}

std::optional<Recording> Recording::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::stringstream text;
  // An empty file gives an empty text, which FromJsonText refuses as not valid JSON.
  text << in.rdbuf();
  std::optional<Recording> out = FromJsonText(text.str(), error);
  if (!out) error = file.string() + ": " + error;
  return out;
}

}  // namespace kestrel
