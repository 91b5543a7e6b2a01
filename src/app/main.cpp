#include <iostream>

#include <CLI/CLI.hpp>

#include "app/AutoplayCommand.h"
#include "app/BindingReport.h"
#include "app/CheckCommand.h"
#include "app/PlayCommand.h"
#include "app/PrefsCommand.h"
#include "app/GameStartup.h"
#include "platform/ContentLibrary.h"

using namespace kestrel;

namespace {

void AddOutputOptions(CLI::App& command, RunOptions& run) {
  command.add_flag("--json", run.json, "print the timeline as JSON lines");
  command.add_option("--show", run.show, "kinds to print: scene,ui,text,sound,pref,analytics,ad,log,script");
  command.add_option("--content", run.contentDir, "the content folder")->capture_default_str();
}

void AddStoreOptions(CLI::App& command, RunOptions& run) {
  command.add_option("--seed", run.seed, "seed of the run")->capture_default_str();
  command.add_option("--data-dir", run.dataDir, "data directory (default: the user's data home)");
  command.add_flag("--fresh", run.fresh, "start from an empty preference store");
}

// Every type is known before any command runs; a name taken twice stops the program.
bool StartUpRegistry() {
  const std::vector<std::string>& faults = StartUpGame();
  for (const std::string& fault : faults) std::cerr << "kestrel: " << fault << "\n";
  return faults.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (!StartUpRegistry()) return 3;
  CLI::App app{"kestrel: boots the game headless, plays it from scripts or by a bot, checks content, edits preferences"};
  app.require_subcommand(1);

  const std::string contentDir = ContentLibrary::DefaultContentDir();
  PlayOptions play;
  play.run.contentDir = contentDir;
  CLI::App* playCommand = app.add_subcommand("play", "run the game, driven by a script or by typed commands");
  playCommand->add_option("--script", play.script, "playtest script (default: commands from standard input)");
  AddStoreOptions(*playCommand, play.run);
  playCommand->add_option("--record", play.record, "write a recording of the run to this file");
  AddOutputOptions(*playCommand, play.run);

  ReplayOptions replay;
  replay.run.contentDir = contentDir;
  CLI::App* replayCommand = app.add_subcommand("replay", "play a recorded run again");
  replayCommand->add_option("file", replay.file, "the recording")->required();
  AddOutputOptions(*replayCommand, replay.run);

  AutoplayOptions autoplay;
  autoplay.run.contentDir = contentDir;
  CLI::App* autoplayCommand =
      app.add_subcommand("autoplay", "a bot plays missions in a row with a player's inputs, from the menu on");
  autoplayCommand->add_option("mode", autoplay.mode, "what it plays: story")->required()->check(
      CLI::IsMember({"story"}));
  autoplayCommand->add_option("--env", autoplay.plan.env, "environment, as the menu numbers them")
      ->capture_default_str()
      ->check(CLI::Range(1, 99));
  autoplayCommand->add_option("--level", autoplay.plan.level, "first level, as the level selection numbers them")
      ->capture_default_str()
      ->check(CLI::Range(1, 999));
  autoplayCommand->add_option("--missions", autoplay.plan.missions, "missions in a row")
      ->capture_default_str()
      ->check(CLI::Range(1, 10000));
  AddStoreOptions(*autoplayCommand, autoplay.run);
  AddOutputOptions(*autoplayCommand, autoplay.run);

  std::string checkDir = contentDir;
  CLI::App* checkCommand = app.add_subcommand("check", "validate every content file");
  checkCommand->add_option("--content", checkDir, "the content folder")->capture_default_str();
  bool listBindings = false;
  checkCommand->add_flag("--bindings", listBindings,
                         "also list what every binding calls: scene-or-template: object/path -> Type.Method(arg)");

  std::string dataDir, key, value;
  bool asInt = false, asFloat = false, asText = false;
  CLI::App* prefs = app.add_subcommand("prefs", "read and edit the preference store");
  prefs->add_option("--data-dir", dataDir, "data directory (default: the user's data home)");
  prefs->require_subcommand(1);
  prefs->fallthrough();
  CLI::App* dump = prefs->add_subcommand("dump", "every key, sorted: key, kind and value separated by tabs");
  CLI::App* get = prefs->add_subcommand("get", "the value of a key");
  get->add_option("key", key)->required();
  CLI::App* set = prefs->add_subcommand("set", "write a key; the kind comes from the value's form unless given");
  set->add_option("key", key)->required();
  set->add_option("value", value)->required();
  CLI::Option* intFlag = set->add_flag("--int", asInt, "store as a whole number");
  CLI::Option* floatFlag = set->add_flag("--float", asFloat, "store as a number")->excludes(intFlag);
  set->add_flag("--text", asText, "store as text")->excludes(intFlag)->excludes(floatFlag);
  CLI::App* reset = prefs->add_subcommand("reset", "delete every key");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : HeadlessRun::kMalformed;
  }

  if (*playCommand) return PlayCommand(std::cin, std::cout, std::cerr).Play(play);
  if (*replayCommand) return PlayCommand(std::cin, std::cout, std::cerr).Replay(replay);
  if (*autoplayCommand) return AutoplayCommand(std::cout, std::cerr).Run(autoplay);
  if (*checkCommand && listBindings) return BindingReport::Run(checkDir, std::cout, std::cerr);
  if (*checkCommand) return CheckCommand::Run(checkDir, std::cout, std::cerr);
  PrefsCommand command(std::cout, std::cerr);
  const auto dir = PrefsCommand::DataDirectory(dataDir);
  if (*dump) return command.Dump(dir);
  if (*get) return command.Get(dir, key);
  if (*reset) return command.Reset(dir);
  std::optional<PrefKind> kind;
  if (asInt) kind = PrefKind::Int;
  if (asFloat) kind = PrefKind::Float;
  if (asText) kind = PrefKind::Text;
  return command.Set(dir, key, value, kind);
}
