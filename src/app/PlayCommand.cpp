#include "app/PlayCommand.h"

#include <fstream>

#include "app/PlaytestRunner.h"
#include "app/PlaytestScript.h"
#include "app/Recording.h"
#include "platform/MemoryPrefsStore.h"

namespace kestrel {

int PlayCommand::Play(const PlayOptions& options) {
  std::optional<PlaytestScript> script;
  if (!options.script.empty()) {
    std::ifstream file(options.script);
    if (!file) {
      err_ << "kestrel: cannot read the script " << options.script << '\n';
      return HeadlessRun::kMalformed;
    }
    script = PlaytestScript::Parse(file);
    for (const ScriptError& e : script->errors()) err_ << options.script << ":" << e.line << ": " << e.reason << '\n';
    if (!script->errors().empty()) return HeadlessRun::kMalformed;
  }

  HeadlessRun run(out_, err_);
  if (const int status = run.Start(options.run)) return status;
  Recording recording;
  recording.seed = options.run.seed;
  recording.prefs = run.startPrefs();
  PlaytestRunner runner(run.session(), run.timeline(), err_, &recording);
  const bool passed = script ? RunScript(runner, *script) : RunTyped(runner);
  runner.Finish();

  std::string error;
  if (!options.record.empty() && !recording.Save(options.record, error)) {
    err_ << "kestrel: the recording was not saved: " << error << '\n';
    return HeadlessRun::kFailed;
  }
  return passed ? 0 : HeadlessRun::kFailed;
}

bool PlayCommand::RunScript(PlaytestRunner& runner, const PlaytestScript& script) {
  for (const ScriptCommand& command : script.commands()) {
    if (runner.finished()) break;
    if (!runner.Run(command)) return false;
  }
  return true;
}

bool PlayCommand::RunTyped(PlaytestRunner& runner) {
  bool passed = true;
  std::string text;
  for (int line = 1; !runner.finished() && std::getline(in_, text); ++line) {
    PlaytestScript::LineResult parsed = PlaytestScript::ParseLine(text, line);
    if (parsed.error) {
      err_ << "line " << line << ": " << parsed.error->reason << " (skipped)\n";
      passed = false;
    }
    if (parsed.command) passed = runner.Run(*parsed.command) && passed;
  }
  return passed;
}

int PlayCommand::Replay(const ReplayOptions& options) {
  std::string error;
  std::optional<Recording> recording = Recording::Load(options.file, error);
  if (!recording) {
    err_ << "kestrel: " << error << '\n';
    return HeadlessRun::kMalformed;
  }
  auto store = std::make_unique<MemoryPrefsStore>();
  for (const PrefEntry& e : recording->prefs) store->Set(e.key, e.value);

  RunOptions run = options.run;
  run.seed = recording->seed;
  HeadlessRun headless(out_, err_);
  if (const int status = headless.Start(run, std::move(store))) return status;
  PlaytestRunner runner(headless.session(), headless.timeline(), err_);
  const bool passed = runner.Replay(*recording);
  runner.Finish();
  return passed ? 0 : HeadlessRun::kFailed;
}

}  // namespace kestrel
