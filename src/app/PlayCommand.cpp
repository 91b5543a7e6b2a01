/*
 * Runs playtest commands against a headless game session, either fresh ones from a script or a
 * terminal (Play) or those of a saved recording (Replay). Both check input names before the game
 * starts, then hand the commands to a PlaytestRunner, which fills a Recording as it goes.
 * Afterwards both call the runner's Finish, take its Verdict and turn that into the exit status.
 */
#include "app/PlayCommand.h"

#include <filesystem>
#include <fstream>

#include "app/GameSession.h"
#include "app/InputNames.h"
#include "app/PlaytestRunner.h"
#include "app/PlaytestScript.h"
#include "app/Recording.h"
#include "app/WindowModule.h"
#include "platform/MemoryPrefsStore.h"

namespace kestrel {

namespace {

constexpr const char* kInputName = "stdin";
constexpr const char* kPrompt = "kestrel> ";

// The input names of the content the option names; nothing after reporting why.
std::optional<InputNames> ContentInputs(const std::string& option, std::ostream& err) {
  std::optional<std::string> content = HeadlessRun::FindContent(option, err);
  if (!content) return std::nullopt;
  std::string error;
  std::optional<InputNames> names = InputNames::Read(*content, error);
  if (!names) err << "kestrel: the game cannot start: " << error << '\n';
  return names;
}

// A typed line as a command, with its input names checked.
PlaytestScript::LineResult ParseTyped(const std::string& text, int line, const InputNames& names) {
  PlaytestScript::LineResult parsed = PlaytestScript::ParseLine(text, line);
  if (!parsed.command) return parsed;
  // An unknown name drops the parsed command and leaves only an error, so RunTyped reports the
  // line and does not run it.
  if (std::optional<std::string> unknown = names.Check(*parsed.command))
    return {std::nullopt, ScriptError{line, *unknown}};
  return parsed;
}

}  // namespace

std::optional<PlaytestScript> PlayCommand::ReadScript(const std::string& file, const InputNames& names) {
  std::ifstream opened;
  if (!file.empty()) {
    std::error_code ec;
    // Tested before opening because on some platforms a directory opens as a stream without an
    // error and only fails when read.
    if (!std::filesystem::is_regular_file(file, ec)) {
      err_ << "kestrel: the script " << file << (std::filesystem::exists(file, ec) ? " is not a file" : " does not exist")
           << '\n';
      return std::nullopt;
    }
    opened.open(file, std::ios::binary);
    if (!opened) {
      err_ << "kestrel: cannot read the script " << file << '\n';
      return std::nullopt;
    }
  }
  PlaytestScript script = PlaytestScript::Parse(file.empty() ? in_ : opened);
  // The name check adds to the script's own errors, so syntax faults and unknown names come out in
  // one pass below.
  script.CheckInputs(names);
  const std::string source = file.empty() ? kInputName : file;
  for (const ScriptError& e : script.errors())
    err_ << source << ":" << e.line << ": " << PlaytestScript::Printable(e.reason) << '\n';
  // One bad line rejects the whole script before any command has run.
  if (!script.errors().empty()) return std::nullopt;
  return script;
}

int PlayCommand::Play(const PlayOptions& options, const FrontEnd& frontEnd) {
  std::optional<InputNames> names = ContentInputs(options.run.contentDir, err_);
  if (!names) return HeadlessRun::kCannotStart;
  if (!options.record.empty()) {
    // Tested before the game starts, so that a path that cannot be written does not cost a whole
    // run.
    if (const std::string problem = Recording::CheckWritable(options.record); !problem.empty()) {
      err_ << "kestrel: --record: " << problem << '\n';
      return HeadlessRun::kCannotStart;
    }
  }
  std::optional<PlaytestScript> script;
  // Only an interactive run without a script file leaves `script` empty, and that later selects
  // RunTyped.
  if (!options.script.empty() || !interactive_) {
    script = ReadScript(options.script, *names);
    if (!script) return HeadlessRun::kMalformed;
  }
  FrontEnd pictures;
  // The hidden window is used only when the caller gave no front end. Once screenshots are asked
  // for, failing to get one ends the run instead of going on without pictures.
  if (!frontEnd && !options.screenshotDir.empty()) {
    const WindowFrontEnd* window = WindowModule::Load(err_);
    if (window) pictures = window->screenshots(options.screenshotDir, err_);
    if (!pictures) return HeadlessRun::kCannotStart;
  }

  HeadlessRun run(out_, err_);
  // Status 0 means started; any other value is passed on as the exit status.
  if (const int status = run.Start(options.run)) return status;
  const std::string source = options.script.empty() ? kInputName : options.script;
  Recording recording;
  recording.seed = options.run.seed;
  recording.ads = options.run.ads;
  recording.script = source;
  // These are the preferences from before the first command, from which Replay fills its store.
  recording.prefs = run.startPrefs();
  RankSource& ranks = run.session().engine().Module<RankSource>();
  recording.ranksOnline = ranks.connected();
  // The callback writes into the local `recording`, so it must be set before the commands run and
  // must not be called after this function returns.
  ranks.onDelivered = [&recording](const RankDelivery& delivery) { recording.rankReplies.push_back(delivery); };
  PlaytestRunner runner(run.session(), run.timeline(), err_, source, &recording);
  if (pictures) pictures(run.session(), runner);
  if (frontEnd) frontEnd(run.session(), runner);
  if (script)
    RunScript(runner, *script);
  else
    RunTyped(runner, *names);
  // Finish stores the last frame and the timeline hash in the recording, so it has to come before
  // Save.
  runner.Finish();
  const bool passed = runner.Verdict();

  std::string error;
  // A failed save decides the status even when every command passed.
  if (!options.record.empty() && !recording.Save(options.record, error)) {
    err_ << "kestrel: the recording was not saved: " << error << '\n';
    return run.Finish(HeadlessRun::kCannotStart);
  }
  return run.Finish(passed ? 0 : HeadlessRun::kFailed);
}

void PlayCommand::RunScript(PlaytestRunner& runner, const PlaytestScript& script) {
  for (const ScriptCommand& command : script.commands()) {
    // Commands after a `quit`, or after the game itself has quit, are neither run nor counted as
    // failures.
    if (runner.finished()) break;
    if (!runner.Run(command)) return;
  }
}

// A person at a terminal sees the mistake at once and types the line again, so a malformed
// line does not fail the run; a failed expectation does.
void PlayCommand::RunTyped(PlaytestRunner& runner, const InputNames& names) {
  err_ << "type playtest commands, `help` for the list, `quit` or end of input to stop\n";
  std::string text;
  // The output is flushed before the prompt so that results of the last command appear above it.
  // The line number also advances for `help` and for malformed lines, and so matches what was
  // typed.
  for (int line = 1; !runner.finished() && (out_.flush(), (err_ << kPrompt).flush()) && std::getline(in_, text);
       ++line) {
    if (text == "help") {
      for (const std::string& usage : PlaytestScript::Usages()) err_ << "  " << usage << '\n';
      continue;
    }
    const PlaytestScript::LineResult parsed = ParseTyped(text, line, names);
    if (parsed.error) err_ << kInputName << ":" << line << ": " << PlaytestScript::Printable(parsed.error->reason) << '\n';
    if (parsed.command) runner.Run(*parsed.command);
  }
}

int PlayCommand::Replay(const ReplayOptions& options) {
  std::string error;
  std::optional<Recording> recording = Recording::Load(options.file, error);
  if (!recording) {
    err_ << "kestrel: " << error << '\n';
    return HeadlessRun::kMalformed;
  }
  std::optional<InputNames> names = ContentInputs(options.run.contentDir, err_);
  if (!names) return HeadlessRun::kCannotStart;
  bool named = true;
  // Every unknown name is reported before the replay is refused, not just the first.
  for (const RecordedCommand& recorded : recording->commands) {
    if (std::optional<std::string> unknown = names->Check(recorded.command)) {
      err_ << recording->script << ":" << recorded.command.line << ": " << PlaytestScript::Printable(*unknown) << '\n';
      named = false;
    }
  }
  if (!named) return HeadlessRun::kMalformed;
  // The replay runs on a memory store filled from the recording, so it depends on no preferences
  // saved elsewhere.
  auto store = std::make_unique<MemoryPrefsStore>();
  for (const PrefEntry& e : recording->prefs) store->Set(e.key, e.value);

  RunOptions run = options.run;
  run.seed = recording->seed;
  run.ads = recording->ads;
  // For a recording made while ranks were not connected, the replies of the given options stay as
  // they are.
  if (recording->ranksOnline) run.rankReplies = recording->rankReplies;
  HeadlessRun headless(out_, err_);
  if (const int status = headless.Start(run, std::move(store))) return status;
  // Only the starting conditions are copied. The commands, their outcomes, the frame count and the
  // hash are filled in by the runner during the replay.
  Recording updated;
  updated.seed = recording->seed;
  updated.ads = recording->ads;
  updated.script = recording->script;
  updated.prefs = recording->prefs;
  updated.ranksOnline = recording->ranksOnline;
  updated.rankReplies = recording->rankReplies;
  PlaytestRunner runner(headless.session(), headless.timeline(), err_, recording->script, &updated);
  // An update replays without comparing, since differences from the old recording are what it is
  // meant to store.
  runner.Replay(*recording, !options.update);
  runner.Finish();
  const bool passed = runner.Verdict();
  // The file is rewritten even when a command failed; the failure is stored as that command's
  // outcome, and the exit status still reports it.
  if (options.update) {
    if (!updated.Save(options.file, error)) {
      err_ << "kestrel: the recording was not updated: " << error << '\n';
      return HeadlessRun::kCannotStart;
    }
    err_ << "kestrel: updated " << options.file << '\n';
  }
  return headless.Finish(passed ? 0 : HeadlessRun::kFailed);
}

}  // namespace kestrel
