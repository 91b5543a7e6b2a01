#pragma once
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "app/HeadlessRun.h"

namespace kestrel {

class GameSession;
class InputNames;
class PlaytestRunner;
class PlaytestScript;

struct PlayOptions {
  RunOptions run;
  std::string script;  // empty: commands are read from the input
  std::string record;  // empty: no recording
  std::string screenshotDir;  // where `screenshot NAME` writes; empty: the command does nothing
};

// The seed and the store come from the recording.
struct ReplayOptions {
  RunOptions run;
  std::string file;
  bool update = false;  // write the replay's outcomes and hashes back into the recording
};

// `kestrel play` and `kestrel replay`. Exit status (HeadlessRun's): 0 every command passed, 1 a
// command or expectation failed or a replay went another way than its recording, 2 a
// malformed script, recording or option, 3 the game could not start (no or faulty content,
// damaged store, data directory in use, a recording that could not be written).
class PlayCommand {
 public:
  // `interactive`: the input is a terminal a person types at, rather than a script.
  PlayCommand(std::istream& in, std::ostream& out, std::ostream& err, bool interactive)
      : in_(in), out_(out), err_(err), interactive_(interactive) {}

  // What a front end sets up on the booted session and its runner before the commands run.
  using FrontEnd = std::function<void(GameSession&, PlaytestRunner&)>;

  // Without a front end, screenshots are drawn in a hidden window.
  int Play(const PlayOptions& options, const FrontEnd& frontEnd = {});
  int Replay(const ReplayOptions& options);

 private:
  // The script of the --script file, or of the whole input when it is not typed; nothing
  // after reporting why it cannot be run (status 2).
  std::optional<PlaytestScript> ReadScript(const std::string& file, const InputNames& names);
  // Runs the script's commands, stopping at the first failure.
  void RunScript(PlaytestRunner& runner, const PlaytestScript& script);
  // Runs commands as they are typed, with a prompt, until `quit` or the end of input; a
  // malformed line is reported and the next one read, `help` lists the commands.
  void RunTyped(PlaytestRunner& runner, const InputNames& names);

  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
  bool interactive_;
};

}  // namespace kestrel
