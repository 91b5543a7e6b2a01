#pragma once
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/InputDriver.h"
#include "app/PlaytestScript.h"

namespace kestrel {

class GameSession;
class Recording;
class Timeline;
struct RecordedCommand;

// Runs playtest commands against a booted game session: inputs go to the game, waits step
// frames on the virtual clock, expectations compare what the game shows. A failed command is
// reported as "FILE:LINE: COMMAND: what was found instead".
class PlaytestRunner {
 public:
  // Waits without a timeout give up after this much real time.
  static constexpr double kDefaultTimeout = 30.0;

  // `source` names where the commands come from (the script file, "stdin"). Every command run
  // is added to the recording, with its outcome, when there is one.
  PlaytestRunner(GameSession& session, Timeline& timeline, std::ostream& err, std::string source,
                 Recording* recording = nullptr);

  // Runs one command to its end; false when it failed.
  bool Run(const ScriptCommand& command);
  // Gives a recording's commands on their frames, checks its waits and expectations where they
  // ended, and runs to its last frame; false when a command failed on the way. When verifying,
  // it also fails where an outcome differs from the recorded one and at the first command
  // before which the game's timeline went another way than recorded.
  bool Replay(const Recording& recording, bool verify);
  // The game has been told to quit, by the script or by itself.
  bool finished() const;
  // Ends the run: the game hears that it quits, and the recording gets its length and hash.
  void Finish();
  // Prints the run's one verdict line, "passed: N commands, M expectations" or
  // "FAILED at FILE:LINE: ..."; true when it passed.
  bool Verdict();
  // What takes the picture that `screenshot NAME` asks for; without one the command does
  // nothing, so that one script serves a headless run and a window alike.
  using Screenshots = std::function<std::optional<std::string>(const std::string& name)>;
  void SetScreenshots(Screenshots screenshots) { screenshots_ = std::move(screenshots); }

 private:
  using Outcome = std::optional<std::string>;  // what was found instead, on failure
  // An input held for a number of frames: `hold` (a button) and `key` (one frame).
  struct TimedInput {
    bool key = false;
    std::string name;
    long frames = 0;
  };
  static std::optional<TimedInput> TimedInputOf(const ScriptCommand& command);
  void Press(const TimedInput& input);
  void Release(const TimedInput& input);

  void Announce(const ScriptCommand& command);
  static bool IsWaitOrCheck(const std::string& verb);
  Outcome Execute(const ScriptCommand& command);
  // A recorded command again: inputs as given, waits and checks looked at where they ended.
  Outcome ReplayCommand(const RecordedCommand& recorded);
  // Whether the game's timeline still hashes as recorded at this point of the replay; the
  // first place it does not is reported (at the command, `where` is "before" or "after" it).
  bool SameTimeline(const ScriptCommand& at, const std::string& recorded, const char* where);
  // What a wait or check finds at this moment.
  Outcome CheckNow(const ScriptCommand& command) const;
  // Untimed inputs, dump and quit: what acts at once, the same in a run and in its replay.
  Outcome ActAtOnce(const ScriptCommand& command);
  Outcome Wait(const ScriptCommand& command);
  // The state a wait-scene, wait-active or wait-text waits for; the reason when not there yet.
  Outcome Condition(const ScriptCommand& command) const;
  Outcome UnknownScene(const std::string& name) const;
  Outcome Expect(const ScriptCommand& command) const;
  Outcome Hold(const TimedInput& input);
  Outcome WaitUntil(const std::function<Outcome()>& check, double timeout);
  Outcome CheckScene(const std::string& name) const;
  Outcome CheckActive(const std::string& path, bool active) const;
  Outcome CheckText(const std::string& path, const std::string& text) const;
  Outcome CheckPref(const std::string& key, const std::string& value) const;
  Outcome CheckTimescale(double value) const;
  Outcome CheckLog(const std::string& text) const;
  void Dump();
  void StepFrames(long frames);
  void StepTo(long frame);
  void ReleaseDue();
  // Counts the command and reports its failure; false when it failed.
  bool Report(const ScriptCommand& command, const Outcome& outcome);
  // Prints a failure at the command's line; the first one is the verdict's.
  void Fail(const ScriptCommand& command, const std::string& reason);
  // The recording's entry of the command just run gets its end frame and outcome.
  void Settle(const Outcome& outcome, long until);

  GameSession& session_;
  Timeline& timeline_;
  std::ostream& err_;
  std::string source_;
  Recording* recording_;
  long commands_ = 0;
  long expectations_ = 0;
  std::optional<std::pair<int, std::string>> firstFailure_;  // its line and "COMMAND: reason"
  InputDriver input_;
  bool quit_ = false;
  bool diverged_ = false;
  Screenshots screenshots_;
  // Timed inputs of a replay, released when the run reaches their frame.
  std::vector<std::pair<long, TimedInput>> releases_;
};

}  // namespace kestrel
