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

// Runs playtest commands against a booted game session: inputs go to the game, waits step
// frames on the virtual clock, expectations compare what the game shows. A failed command is
// reported with its line, the command and what was found instead.
class PlaytestRunner {
 public:
  // Waits without a timeout give up after this much real time.
  static constexpr double kDefaultTimeout = 30.0;

  // Every command run is added to the recording when there is one.
  PlaytestRunner(GameSession& session, Timeline& timeline, std::ostream& err, Recording* recording = nullptr);

  // Runs one command to its end; false when it failed.
  bool Run(const ScriptCommand& command);
  // Gives a recording's commands on their frames and runs to its last frame; false when a
  // command failed on the way.
  bool Replay(const Recording& recording);
  // The game has been told to quit, by the script or by itself.
  bool finished() const;
  // Ends the run: the game hears that it quits, and the recording gets its length.
  void Finish();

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
  // Untimed inputs, dump and quit: what acts at once, the same in a run and in its replay.
  Outcome ActAtOnce(const ScriptCommand& command);
  Outcome Wait(const ScriptCommand& command);
  Outcome Expect(const ScriptCommand& command);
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
  bool Report(const ScriptCommand& command, const Outcome& outcome);

  GameSession& session_;
  Timeline& timeline_;
  std::ostream& err_;
  Recording* recording_;
  InputDriver input_;
  bool quit_ = false;
  // Timed inputs of a replay, released when the run reaches their frame.
  std::vector<std::pair<long, TimedInput>> releases_;
};

}  // namespace kestrel
