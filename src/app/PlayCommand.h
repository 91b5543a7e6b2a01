#pragma once
#include <istream>
#include <ostream>
#include <string>

#include "app/HeadlessRun.h"

namespace kestrel {

class PlaytestRunner;
class PlaytestScript;

struct PlayOptions {
  RunOptions run;
  std::string script;  // empty: commands are read from the input as they are typed
  std::string record;  // empty: no recording
};

// The seed and the store come from the recording.
struct ReplayOptions {
  RunOptions run;
  std::string file;
};

// `kestrel play` and `kestrel replay`. Exit status (HeadlessRun's): 0 every command passed, 1 a
// command or expectation failed (or the recording could not be written), 2 a malformed script,
// recording or option, 3 the game could not start (damaged store, faulty content).
class PlayCommand {
 public:
  PlayCommand(std::istream& in, std::ostream& out, std::ostream& err) : in_(in), out_(out), err_(err) {}

  int Play(const PlayOptions& options);
  int Replay(const ReplayOptions& options);

 private:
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
