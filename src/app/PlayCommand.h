#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "app/Timeline.h"

namespace kestrel {

class GameSession;
class PlaytestRunner;
class PlaytestScript;

struct PlayOptions {
  std::string script;  // empty: commands are read from the input as they are typed
  std::uint64_t seed = 1;
  std::string dataDir;  // empty: the user's data home
  bool fresh = false;
  bool json = false;
  std::string show;    // comma list of kinds; empty: all
  std::string record;  // empty: no recording
  std::string contentDir;
};

struct ReplayOptions {
  std::string file;
  bool json = false;
  std::string show;
  std::string contentDir;
};

// `kestrel play` and `kestrel replay`. Exit status: 0 every command passed, 1 a command or
// expectation failed (or the recording could not be written), 2 a malformed script, recording
// or option, 3 the game could not start (damaged store, faulty content).
class PlayCommand {
 public:
  static constexpr int kFailed = 1;
  static constexpr int kMalformed = 2;
  static constexpr int kCannotStart = 3;

  PlayCommand(std::istream& in, std::ostream& out, std::ostream& err) : in_(in), out_(out), err_(err) {}

  int Play(const PlayOptions& options);
  int Replay(const ReplayOptions& options);

 private:
  std::optional<std::set<EventKind>> Kinds(const std::string& show);
  bool Boot(GameSession& session);
  // Runs the script's commands, stopping at the first failure; false when one failed.
  bool RunScript(PlaytestRunner& runner, const PlaytestScript& script);
  // Runs commands as they are typed until `quit` or the end of input; a malformed or failed
  // command is reported and the next one read. False when any was.
  bool RunTyped(PlaytestRunner& runner);

  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace kestrel
