/*
 * Executes playtest commands on a game session by stepping its frames, and keeps score. Each
 * command goes through Announce, execution, Settle and Report, in that order: Announce opens an
 * entry in the recording, Settle completes it, and Report counts the command and remembers the
 * first failure. Run lets waits and holds take as long as they need, while Replay steps to the
 * recorded frames and can compare timeline hashes on the way. An Outcome is empty on success and
 * otherwise holds the reason.
 */
#include "app/PlaytestRunner.h"

#include <cmath>
#include <sstream>

#include "app/GameSession.h"
#include "app/ObjectPath.h"
#include "app/PrefsCommand.h"
#include "app/Recording.h"
#include "app/Timeline.h"
#include "app/UiWatcher.h"
#include "app/Wording.h"
#include "platform/Engine.h"

namespace kestrel {

namespace {

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::string Seconds(double s) {
  // A stream drops trailing zeros: 2.0 prints as "2", where std::to_string would give "2.000000".
  std::ostringstream out;
  out << s;
  return out.str();
}

std::string Quote(const std::string& text) { return "'" + text + "'"; }

std::string Described(const std::optional<std::string>& failure) {
  return failure ? "failed (" + *failure + ")" : "passed";
}

}  // namespace

PlaytestRunner::PlaytestRunner(GameSession& session, Timeline& timeline, std::ostream& err, std::string source,
                               Recording* recording)
    : session_(session),
      timeline_(timeline),
      err_(err),
      source_(std::move(source)),
      recording_(recording),
      input_(session.engine()) {}

bool PlaytestRunner::finished() const { return quit_ || session_.engine().quitRequested(); }

void PlaytestRunner::Announce(const ScriptCommand& command) {
  // The entry is pushed before the command runs, with its end frame and outcome still provisional.
  // The hash is taken before the note is added; Replay likewise compares before it announces, and
  // the two must keep the same order.
  if (recording_) recording_->commands.push_back({session_.frame(), command, session_.frame(), {}, timeline_.Hash()});
  timeline_.Note(EventKind::Script,
                 "line " + std::to_string(command.line) + ": " + PlaytestScript::Printable(command.Text()));
}

void PlaytestRunner::Settle(const Outcome& outcome, long until) {
  // Fills in the last entry, so it must follow the Announce of the same command with no other
  // Announce between them.
  if (!recording_ || recording_->commands.empty()) return;
  recording_->commands.back().until = until;
  recording_->commands.back().failure = outcome;
}

bool PlaytestRunner::Run(const ScriptCommand& command) {
  Announce(command);
  const Outcome outcome = Execute(command);
  Settle(outcome, session_.frame());
  return Report(command, outcome);
}

bool PlaytestRunner::Replay(const Recording& recording, bool verify) {
  bool ok = true;
  for (const RecordedCommand& recorded : recording.commands) {
    // The command starts at its recorded frame, whatever the commands before it did.
    StepTo(recorded.frame);
    const ScriptCommand& command = recorded.command;
    // The call stands left of `&& ok` so that it still runs after an earlier failure; the same
    // holds for Report below.
    if (verify) ok = SameTimeline(command, recorded.timeline, "before") && ok;
    Announce(command);
    Outcome outcome = ReplayCommand(recorded);
    // A timed input ends where the recording says, while later frames already run.
    Settle(outcome, recorded.until);
    // Only passing against failing is compared, not the wording. A command that failed in the
    // recording and now passes counts as a failure here, and one that fails both times is still
    // reported as failed. Settle has already stored the replay's real outcome.
    if (verify && outcome.has_value() != recorded.failure.has_value())
      outcome = "the outcome changed: the recording says " + Described(recorded.failure) + ", the replay " +
                Described(outcome);
    ok = Report(command, outcome) && ok;
  }
  // Plays the frames after the last command too, so that the final hash is compared at the
  // recorded end.
  StepTo(recording.frames);
  if (verify && !recording.commands.empty())
    ok = SameTimeline(recording.commands.back().command, recording.timeline, "after") && ok;
  return ok;
}

bool PlaytestRunner::SameTimeline(const ScriptCommand& at, const std::string& recorded, const char* where) {
  // Once the timelines differ, later hashes would most likely differ too, so only the first
  // divergence is reported and later calls return true.
  if (diverged_ || timeline_.Hash() == recorded) return true;
  diverged_ = true;
  Fail(at, std::string(where) + " this command the game went another way than in the recording (timeline " +
               timeline_.Hash() + ", recorded " + recorded + ")");
  return false;
}

PlaytestRunner::Outcome PlaytestRunner::ReplayCommand(const RecordedCommand& recorded) {
  const ScriptCommand& command = recorded.command;
  // The release is only scheduled, not waited for, so the next command can start at its recorded
  // frame even before it is due. A key pressed at frame 100 lasts one frame and is due at 101.
  if (std::optional<TimedInput> timed = TimedInputOf(command)) {
    Press(*timed);
    releases_.emplace_back(recorded.frame + timed->frames, *timed);
    return std::nullopt;
  }
  if (!IsWaitOrCheck(command.verb)) return ActAtOnce(command);
  // The recorded frames hold how long a wait lasted; what it waited for is looked at there.
  StepTo(recorded.until);
  // The condition is looked at once, at the frame where the recorded wait ended; there is no new
  // timeout.
  return CheckNow(command);
}

// Call this after the last command and before the recording is saved. The frame count and hash
// stored here are what a later Replay steps to and compares with.
void PlaytestRunner::Finish() {
  session_.engine().Quit();
  if (!recording_) return;
  recording_->frames = session_.frame();
  recording_->timeline = timeline_.Hash();
}

// Rests on the first failure alone, which may also be a divergence found by Replay; later failures
// appear only on the error stream.
bool PlaytestRunner::Verdict() {
  if (!firstFailure_) {
    timeline_.AddReport("verdict",
                        "passed: " + Counted(commands_, "command") + ", " + Counted(expectations_, "expectation"),
                        {{"passed", true}, {"commands", commands_}, {"expectations", expectations_}});
    return true;
  }
  const auto& [line, what] = *firstFailure_;
  timeline_.AddReport("verdict", "FAILED at " + source_ + ":" + std::to_string(line) + ": " + what,
                      {{"passed", false}, {"file", source_}, {"line", line}, {"failure", what}});
  return false;
}

bool PlaytestRunner::IsWaitOrCheck(const std::string& verb) {
  return StartsWith(verb, "wait") || StartsWith(verb, "expect-");
}

PlaytestRunner::Outcome PlaytestRunner::Execute(const ScriptCommand& command) {
  const std::string& verb = command.verb;
  // Timed inputs must be taken out first, because ActAtOnce would hand them to input_.Apply as
  // ordinary input.
  if (std::optional<TimedInput> timed = TimedInputOf(command)) return Hold(*timed);
  if (IsWaitOrCheck(verb)) return StartsWith(verb, "wait") ? Wait(command) : Expect(command);
  return ActAtOnce(command);
}

PlaytestRunner::Outcome PlaytestRunner::ActAtOnce(const ScriptCommand& command) {
  if (command.verb == "dump")
    Dump();
  else if (command.verb == "quit")
    quit_ = true;
  else if (command.verb == "screenshot")
    return screenshots_ ? screenshots_(command.args[0]) : std::nullopt;
  else if (PlaytestScript::IsInput(command.verb))
    return input_.Apply(command);
  return std::nullopt;
}

std::optional<PlaytestRunner::TimedInput> PlaytestRunner::TimedInputOf(const ScriptCommand& command) {
  if (command.verb == "hold") return TimedInput{false, command.args[0], GameSession::FramesFor(command.Number(1))};
  // A key is down for exactly one frame; a hold takes its length from its second argument, turned
  // from seconds into frames.
  if (command.verb == "key") return TimedInput{true, command.args[0], 1};
  return std::nullopt;
}

void PlaytestRunner::Press(const TimedInput& input) {
  if (input.key)
    input_.PressKey(input.name);
  else
    input_.Press(input.name);
}

void PlaytestRunner::Release(const TimedInput& input) {
  if (input.key)
    input_.ReleaseKey(input.name);
  else
    input_.Release(input.name);
}

PlaytestRunner::Outcome PlaytestRunner::Hold(const TimedInput& input) {
  Press(input);
  // Stepping stops early when the game quits, and the input is released all the same.
  StepFrames(input.frames);
  Release(input);
  return std::nullopt;
}

PlaytestRunner::Outcome PlaytestRunner::Wait(const ScriptCommand& command) {
  const std::string& verb = command.verb;
  const auto& args = command.args;
  if (verb == "wait") {
    StepFrames(GameSession::FramesFor(command.Number(0)));
    return std::nullopt;
  }
  // wait-text has a path and a text before its timeout, the other waits only one argument, so the
  // timeout is argument 2 or 1.
  const std::size_t timeoutArg = verb == "wait-text" ? 2 : 1;
  const double timeout = command.HasArg(timeoutArg) ? command.Number(timeoutArg) : kDefaultTimeout;
  // A scene that is not in the build can never become active, so this fails at once instead of
  // using up the timeout.
  if (verb == "wait-scene")
    if (Outcome unknown = UnknownScene(args[0])) return unknown;
  return WaitUntil([&] { return Condition(command); }, timeout);
}

PlaytestRunner::Outcome PlaytestRunner::UnknownScene(const std::string& name) const {
  SceneProvider* scenes = session_.engine().sceneProvider();
  if (scenes && scenes->BuildIndexOf(name) >= 0) return std::nullopt;
  return "found no scene " + Quote(name) + " in the build";
}

PlaytestRunner::Outcome PlaytestRunner::Condition(const ScriptCommand& command) const {
  const auto& args = command.args;
  if (command.verb == "wait-scene") return CheckScene(args[0]);
  if (command.verb == "wait-active") return CheckActive(args[0], true);
  // Any verb other than the two above lands here and needs two arguments; a new wait verb needs
  // its own branch first.
  return CheckText(args[0], args[1]);
}

PlaytestRunner::Outcome PlaytestRunner::CheckNow(const ScriptCommand& command) const {
  // A plain wait has no condition, so reaching its recorded end is enough.
  if (command.verb == "wait") return std::nullopt;
  if (command.verb == "wait-scene")
    if (Outcome unknown = UnknownScene(command.args[0])) return unknown;
  return StartsWith(command.verb, "wait-") ? Condition(command) : Expect(command);
}

PlaytestRunner::Outcome PlaytestRunner::Expect(const ScriptCommand& command) const {
  const std::string& verb = command.verb;
  const auto& args = command.args;
  if (verb == "expect-scene") return CheckScene(args[0]);
  if (verb == "expect-active") return CheckActive(args[0], true);
  if (verb == "expect-inactive") return CheckActive(args[0], false);
  if (verb == "expect-text") return CheckText(args[0], args[1]);
  if (verb == "expect-pref") return CheckPref(args[0], args[1]);
  if (verb == "expect-timescale") return CheckTimescale(command.Number(0));
  // The log check takes whatever verb is left, so a new expectation must be tested above this
  // line.
  return CheckLog(args[0]);
}

PlaytestRunner::Outcome PlaytestRunner::WaitUntil(const std::function<Outcome()>& check, double timeout) {
  const long limit = session_.frame() + GameSession::FramesFor(timeout);
  // Checked before any step, so a condition that already holds costs no frames. From frame 120
  // with a timeout of 60 frames the limit is 180, and the check runs at each frame from 120 up to
  // and including 180.
  Outcome outcome = check();
  while (outcome && session_.frame() < limit && !session_.engine().quitRequested()) {
    session_.Step();
    outcome = check();
  }
  if (!outcome) return std::nullopt;
  // A quit is reported apart from a timeout, since the full time was not used; the last check's
  // reason is added either way.
  if (session_.engine().quitRequested()) return "the game quit; " + *outcome;
  return "after " + Seconds(timeout) + " s, " + *outcome;
}

PlaytestRunner::Outcome PlaytestRunner::CheckScene(const std::string& name) const {
  const std::string& active = session_.engine().activeScene().name();
  if (active == name) return std::nullopt;
  return "found scene " + Quote(active);
}

PlaytestRunner::Outcome PlaytestRunner::CheckActive(const std::string& path, bool active) const {
  ObjectPath::Lookup found = ObjectPath::Resolve(session_.engine(), path);
  if (!found.object) return found.error;
  if (found.object->activeInHierarchy() == active) return std::nullopt;
  // The object is switched on itself, so the message points at a parent instead.
  if (active && found.object->activeSelf()) return "found '" + path + "' inactive (a parent is inactive)";
  return "found '" + path + (active ? "' inactive" : "' active");
}

PlaytestRunner::Outcome PlaytestRunner::CheckText(const std::string& path, const std::string& text) const {
  ObjectPath::Lookup found = ObjectPath::Resolve(session_.engine(), path);
  if (!found.object) return found.error;
  std::optional<std::string> shown = UiWatcher::TextOf(*found.object);
  if (!shown) return "found no Text on '" + path + "'";
  if (*shown == text) return std::nullopt;
  return "found text " + Quote(*shown);
}

PlaytestRunner::Outcome PlaytestRunner::CheckPref(const std::string& key, const std::string& value) const {
  const PrefValue* stored = session_.engine().prefs().Find(key);
  if (!stored) return "found no key " + Quote(key);
  // The expected text is converted to the kind of the stored value, so "1" can match an int. Text
  // that cannot be converted counts as a mismatch, and the message shows what is stored.
  std::optional<PrefValue> expected = PrefsCommand::Convert(value, KindOf(*stored));
  if (expected && *expected == *stored) return std::nullopt;
  return "found " + key + " = " + FormatPrefValue(*stored) + " (" + PrefKindName(KindOf(*stored)) + ")";
}

PlaytestRunner::Outcome PlaytestRunner::CheckTimescale(double value) const {
  const double scale = session_.engine().clock().timeScale;
  // A tolerance is used because decimal values are rarely exact: 0.3 held as a float is about 1e-8
  // away from 0.3 as a double.
  if (std::abs(scale - value) < 1e-6) return std::nullopt;
  return "found timescale " + Seconds(scale);
}

PlaytestRunner::Outcome PlaytestRunner::CheckLog(const std::string& text) const {
  const LogSinks& log = session_.engine().log();
  if (log.Contains(text)) return std::nullopt;
  // This also keeps back() below from being called on an empty list.
  if (log.Lines().empty()) return "found no log line at all";
  return "found no log line containing " + Quote(text) + "; the last is " + Quote(log.Lines().back().text);
}

void PlaytestRunner::Dump() {
  timeline_.AddBlock(EventKind::Script, "on screen:", session_.engine().Module<UiWatcher>().Dump());
}

void PlaytestRunner::StepFrames(long frames) {
  // Quitting is tested before each step, so no frame is run after the game has asked to stop.
  for (long i = 0; i < frames && !session_.engine().quitRequested(); ++i) session_.Step();
}

void PlaytestRunner::StepTo(long frame) {
  // Releases are looked at before the first step and after each one. An input due at frame 101 is
  // therefore up before a command recorded at 101 runs, and a target frame already reached still
  // lets due inputs go.
  ReleaseDue();
  while (session_.frame() < frame) {
    session_.Step();
    ReleaseDue();
  }
}

void PlaytestRunner::ReleaseDue() {
  // The predicate does the releasing itself: returning true drops the entry, so each input is
  // released once.
  std::erase_if(releases_, [this](const std::pair<long, TimedInput>& release) {
    if (release.first > session_.frame()) return false;
    Release(release.second);
    return true;
  });
}

bool PlaytestRunner::Report(const ScriptCommand& command, const Outcome& outcome) {
  // Failed commands count as well. A divergence goes straight to Fail and does not add to the
  // count.
  ++commands_;
  if (StartsWith(command.verb, "expect-")) ++expectations_;
  if (!outcome) return true;
  Fail(command, *outcome);
  return false;
}

void PlaytestRunner::Fail(const ScriptCommand& command, const std::string& reason) {
  const std::string what = PlaytestScript::Printable(command.Text() + ": " + reason);
  err_ << source_ << ":" << command.line << ": " << what << '\n';
  // Later failures are printed but do not replace the first, which is the one Verdict names.
  if (!firstFailure_) firstFailure_.emplace(command.line, what);
}

}  // namespace kestrel
