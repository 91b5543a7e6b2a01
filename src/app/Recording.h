#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/PlaytestScript.h"
#include "platform/PrefsStore.h"
#include "platform/RankSource.h"

namespace kestrel {

// A command of a run: the frame count at which it started and the one at which it ended, its
// outcome, and the hash of the timeline up to its start.
struct RecordedCommand {
  long frame = 0;
  ScriptCommand command;
  long until = 0;
  std::optional<std::string> failure;  // what was found instead; none when it passed
  std::string timeline;
};

// Everything needed to play a run again and to tell whether it went the same way: the seed,
// the store's contents at the start, every command the run received with its frames and
// outcome, how many frames the run lasted and the hash of its whole timeline. Saved as JSON.
class Recording {
 public:
  std::uint64_t seed = 1;
  std::string ads;     // the run's advert network setting (--ads); empty: the defaults
  std::string script;  // where the commands came from, for messages
  std::vector<PrefEntry> prefs;
  long frames = 0;
  std::vector<RecordedCommand> commands;
  std::string timeline;
  // Whether the run had a rank service, and every reply it gave, so that a replay needs none.
  bool ranksOnline = false;
  std::vector<RankDelivery> rankReplies;

  std::string ToJsonText() const;
  // The reason in `error` when the text is not a well-formed recording.
  static std::optional<Recording> FromJsonText(const std::string& text, std::string& error);

  // Written to a neighbouring file first and moved into place, so a reader never sees half of it.
  bool Save(const std::filesystem::path& file, std::string& error) const;
  static std::optional<Recording> Load(const std::filesystem::path& file, std::string& error);
  // Why a recording could not be saved to the file, found before a run starts: the file is
  // not a regular file, or its folder is missing or cannot be written. Empty when it can be.
  static std::string CheckWritable(const std::filesystem::path& file);
};

}  // namespace kestrel
