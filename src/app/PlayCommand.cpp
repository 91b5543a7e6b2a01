#include "app/PlayCommand.h"

#include <fstream>

#include "app/GameSession.h"
#include "app/PlaytestRunner.h"
#include "app/PlaytestScript.h"
#include "app/PrefsCommand.h"
#include "app/Recording.h"
#include "platform/MemoryPrefsStore.h"

namespace kestrel {

namespace {

constexpr const char* kAnalyticsFileName = "analytics.jsonl";

}  // namespace

std::optional<std::set<EventKind>> PlayCommand::Kinds(const std::string& show) {
  std::string error;
  std::optional<std::set<EventKind>> kinds = Timeline::ParseKinds(show, error);
  if (!kinds) err_ << "kestrel: --show: " << error << '\n';
  return kinds;
}

bool PlayCommand::Boot(GameSession& session) {
  std::string error = session.Boot();
  if (error.empty()) return true;
  err_ << "kestrel: the game cannot start:\n" << error << '\n';
  return false;
}

int PlayCommand::Play(const PlayOptions& options) {
  std::optional<std::set<EventKind>> kinds = Kinds(options.show);
  if (!kinds) return kMalformed;
  std::optional<PlaytestScript> script;
  if (!options.script.empty()) {
    std::ifstream file(options.script);
    if (!file) {
      err_ << "kestrel: cannot read the script " << options.script << '\n';
      return kMalformed;
    }
    script = PlaytestScript::Parse(file);
    for (const ScriptError& e : script->errors()) err_ << options.script << ":" << e.line << ": " << e.reason << '\n';
    if (!script->errors().empty()) return kMalformed;
  }

  const std::filesystem::path dataDir = PrefsCommand::DataDirectory(options.dataDir);
  SqlitePrefsStore::OpenResult opened = PrefsCommand::OpenStore(dataDir);
  if (!opened.store) {
    err_ << "kestrel: " << opened.error << '\n';
    return kCannotStart;
  }
  if (options.fresh) opened.store->DeleteAll();
  Recording recording;
  recording.seed = options.seed;
  recording.prefs = opened.store->Entries();

  Timeline timeline(out_, options.json);
  timeline.Show(*kinds);
  SessionOptions session{options.seed, std::move(opened.store), options.contentDir,
                         (dataDir / kAnalyticsFileName).string()};
  GameSession game(std::move(session), timeline);
  if (!Boot(game)) return kCannotStart;
  PlaytestRunner runner(game, timeline, err_, &recording);
  const bool passed = script ? RunScript(runner, *script) : RunTyped(runner);
  runner.Finish();

  std::string error;
  if (!options.record.empty() && !recording.Save(options.record, error)) {
    err_ << "kestrel: the recording was not saved: " << error << '\n';
    return kFailed;
  }
  return passed ? 0 : kFailed;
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
  std::optional<std::set<EventKind>> kinds = Kinds(options.show);
  if (!kinds) return kMalformed;
  std::string error;
  std::optional<Recording> recording = Recording::Load(options.file, error);
  if (!recording) {
    err_ << "kestrel: " << error << '\n';
    return kMalformed;
  }
  auto store = std::make_unique<MemoryPrefsStore>();
  for (const PrefEntry& e : recording->prefs) store->Set(e.key, e.value);

  Timeline timeline(out_, options.json);
  timeline.Show(*kinds);
  GameSession game(SessionOptions{recording->seed, std::move(store), options.contentDir, ""}, timeline);
  if (!Boot(game)) return kCannotStart;
  PlaytestRunner runner(game, timeline, err_);
  const bool passed = runner.Replay(*recording);
  runner.Finish();
  return passed ? 0 : kFailed;
}

}  // namespace kestrel
