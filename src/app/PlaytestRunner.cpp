#include "app/PlaytestRunner.h"

#include <cmath>
#include <sstream>

#include "app/GameSession.h"
#include "app/ObjectPath.h"
#include "app/PrefsCommand.h"
#include "app/Recording.h"
#include "app/Timeline.h"
#include "app/UiWatcher.h"
#include "platform/Engine.h"

namespace kestrel {

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::string Seconds(double s) {
  std::ostringstream out;
  out << s;
  return out.str();
}

std::string Quote(const std::string& text) { return "'" + text + "'"; }

}  // namespace

PlaytestRunner::PlaytestRunner(GameSession& session, Timeline& timeline, std::ostream& err, Recording* recording)
    : session_(session), timeline_(timeline), err_(err), recording_(recording), input_(session.engine()) {}

bool PlaytestRunner::finished() const { return quit_ || session_.engine().quitRequested(); }

void PlaytestRunner::Announce(const ScriptCommand& command) {
  if (recording_) recording_->commands.push_back({session_.frame(), command});
  timeline_.Add(EventKind::Script, "line " + std::to_string(command.line) + ": " + command.Text());
}

bool PlaytestRunner::Run(const ScriptCommand& command) {
  Announce(command);
  return Report(command, Execute(command));
}

bool PlaytestRunner::Replay(const Recording& recording) {
  bool ok = true;
  for (const RecordedCommand& recorded : recording.commands) {
    StepTo(recorded.frame);
    const ScriptCommand& command = recorded.command;
    Announce(command);
    Outcome outcome;
    if (std::optional<TimedInput> timed = TimedInputOf(command)) {
      Press(*timed);
      releases_.emplace_back(recorded.frame + timed->frames, *timed);
    } else if (!IsWaitOrCheck(command.verb)) {
      // Waits and checks only passed time, which the recorded frames already hold.
      outcome = ActAtOnce(command);
    }
    ok = Report(command, outcome) && ok;
  }
  StepTo(recording.frames);
  return ok;
}

void PlaytestRunner::Finish() {
  session_.engine().Quit();
  if (recording_) recording_->frames = session_.frame();
}

bool PlaytestRunner::IsWaitOrCheck(const std::string& verb) {
  return StartsWith(verb, "wait") || StartsWith(verb, "expect-");
}

PlaytestRunner::Outcome PlaytestRunner::Execute(const ScriptCommand& command) {
  const std::string& verb = command.verb;
  if (std::optional<TimedInput> timed = TimedInputOf(command)) return Hold(*timed);
  if (IsWaitOrCheck(verb)) return StartsWith(verb, "wait") ? Wait(command) : Expect(command);
  return ActAtOnce(command);
}

PlaytestRunner::Outcome PlaytestRunner::ActAtOnce(const ScriptCommand& command) {
  if (command.verb == "dump")
    Dump();
  else if (command.verb == "quit")
    quit_ = true;
  else if (PlaytestScript::IsInput(command.verb))
    return input_.Apply(command);
  return std::nullopt;
}

std::optional<PlaytestRunner::TimedInput> PlaytestRunner::TimedInputOf(const ScriptCommand& command) {
  if (command.verb == "hold") return TimedInput{false, command.args[0], GameSession::FramesFor(command.Number(1))};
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
  const std::size_t timeoutArg = verb == "wait-text" ? 2 : 1;
  const double timeout = command.HasArg(timeoutArg) ? command.Number(timeoutArg) : kDefaultTimeout;
  if (verb == "wait-scene") {
    SceneProvider* scenes = session_.engine().sceneProvider();
    if (!scenes || scenes->BuildIndexOf(args[0]) < 0) return "found no scene " + Quote(args[0]) + " in the build";
    return WaitUntil([&] { return CheckScene(args[0]); }, timeout);
  }
  if (verb == "wait-active") return WaitUntil([&] { return CheckActive(args[0], true); }, timeout);
  return WaitUntil([&] { return CheckText(args[0], args[1]); }, timeout);
}

PlaytestRunner::Outcome PlaytestRunner::Expect(const ScriptCommand& command) {
  const std::string& verb = command.verb;
  const auto& args = command.args;
  if (verb == "expect-scene") return CheckScene(args[0]);
  if (verb == "expect-active") return CheckActive(args[0], true);
  if (verb == "expect-inactive") return CheckActive(args[0], false);
  if (verb == "expect-text") return CheckText(args[0], args[1]);
  if (verb == "expect-pref") return CheckPref(args[0], args[1]);
  if (verb == "expect-timescale") return CheckTimescale(command.Number(0));
  return CheckLog(args[0]);
}

PlaytestRunner::Outcome PlaytestRunner::WaitUntil(const std::function<Outcome()>& check, double timeout) {
  const long limit = session_.frame() + GameSession::FramesFor(timeout);
  Outcome outcome = check();
  while (outcome && session_.frame() < limit && !session_.engine().quitRequested()) {
    session_.Step();
    outcome = check();
  }
  if (!outcome) return std::nullopt;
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
  std::optional<PrefValue> expected = PrefsCommand::Convert(value, KindOf(*stored));
  if (expected && *expected == *stored) return std::nullopt;
  return "found " + key + " = " + FormatPrefValue(*stored) + " (" + PrefKindName(KindOf(*stored)) + ")";
}

PlaytestRunner::Outcome PlaytestRunner::CheckTimescale(double value) const {
  const double scale = session_.engine().clock().timeScale;
  if (std::abs(scale - value) < 1e-6) return std::nullopt;
  return "found timescale " + Seconds(scale);
}

PlaytestRunner::Outcome PlaytestRunner::CheckLog(const std::string& text) const {
  const LogSinks& log = session_.engine().log();
  if (log.Contains(text)) return std::nullopt;
  if (log.Lines().empty()) return "found no log line at all";
  return "found no log line containing " + Quote(text) + "; the last is " + Quote(log.Lines().back().text);
}

void PlaytestRunner::Dump() {
  timeline_.AddBlock(EventKind::Script, "on screen:", session_.engine().Module<UiWatcher>().Dump());
}

void PlaytestRunner::StepFrames(long frames) {
  for (long i = 0; i < frames && !session_.engine().quitRequested(); ++i) session_.Step();
}

void PlaytestRunner::StepTo(long frame) {
  ReleaseDue();
  while (session_.frame() < frame) {
    session_.Step();
    ReleaseDue();
  }
}

void PlaytestRunner::ReleaseDue() {
  std::erase_if(releases_, [this](const std::pair<long, TimedInput>& release) {
    if (release.first > session_.frame()) return false;
    Release(release.second);
    return true;
  });
}

bool PlaytestRunner::Report(const ScriptCommand& command, const Outcome& outcome) {
  if (!outcome) return true;
  err_ << "line " << command.line << ": " << command.Text() << ": " << *outcome << '\n';
  return false;
}

}  // namespace kestrel
