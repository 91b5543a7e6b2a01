#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/PlaytestScript.h"
#include "platform/PrefsStore.h"

namespace kestrel {

// A command of a run and the frame count at which it started.
struct RecordedCommand {
  long frame = 0;
  ScriptCommand command;
};

// Everything needed to play a run again: the seed, the store's contents at the start, every
// command the run received with its frame, and how many frames the run lasted. Saved as JSON.
class Recording {
 public:
  std::uint64_t seed = 1;
  std::vector<PrefEntry> prefs;
  long frames = 0;
  std::vector<RecordedCommand> commands;

  std::string ToJsonText() const;
  // The reason in `error` when the text is not a well-formed recording.
  static std::optional<Recording> FromJsonText(const std::string& text, std::string& error);

  // Written to a neighbouring file first and moved into place, so a reader never sees half of it.
  bool Save(const std::filesystem::path& file, std::string& error) const;
  static std::optional<Recording> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace kestrel
