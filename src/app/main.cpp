/*
 * Turns the command line into an options object for the chosen command and hands it to the code
 * that does the work. Run first registers the game's types, then declares the commands with CLI11,
 * whose options write straight into local variables of Run, then parses once and tests which
 * command was given. Whole numbers and the default view are settled after the parse, just before a
 * command that uses them starts. The value Run returns becomes the exit status, and main turns an
 * escaped exception into one.
 */
#include <unistd.h>

#include <iostream>

#include <CLI/CLI.hpp>

#include "app/AutoplayCommand.h"
#include "app/BindingReport.h"
#include "app/CheckCommand.h"
#include "app/CommandLine.h"
#include "app/GameStartup.h"
#include "app/PlayCommand.h"
#include "app/PrefsCommand.h"
#include "app/RanksCommand.h"
#include "app/WindowModule.h"
#include "platform/ContentError.h"

using namespace kestrel;

namespace {

constexpr const char* kContentHelp =
    "the content folder; else $KESTREL_CONTENT, else share/kestrel/content beside the program's bin folder, else "
    "the source tree's content folder";

// The options are bound by reference, so `run` must still exist when the app is parsed. An option
// that is not given leaves its field at the value the struct started with.
void AddOutputOptions(CLI::App& command, RunOptions& run) {
  command.add_flag("--json", run.json, "print the timeline as JSON lines");
  command.add_option("--show", run.show,
                     "what to print: all, concise, or kinds scene,ui,text,sound,pref,analytics,ad,log,script "
                     "(default: concise on a terminal, else all)");
  command.add_option("--content", run.contentDir, kContentHelp);
}

// Whole numbers are taken as text and checked by the program, so that a bad one is named.
struct WholeOption {
  // The name is kept with the text because the error message needs it after the parse, when CLI11
  // is no longer involved. The limits travel along too, so one loop can check options with
  // different ranges.
  std::string name;
  std::string text;
  std::uint64_t min;
  std::uint64_t max;
};

// The seed goes into `seed.text` and not into `run`; the caller must pass the pair to
// ReadWholeOptions before it starts the command, or the run keeps its default seed.
void AddStoreOptions(CLI::App& command, RunOptions& run, WholeOption& seed) {
  command.add_option("--seed", seed.text, "seed of the run, 0 to 18446744073709551615 (default: 1)");
  command.add_option("--data-dir", run.dataDir, "data directory (default: the user's data home)");
  command.add_flag("--fresh", run.fresh, "start from an empty preference store and analytics log");
  command.add_option("--ads", run.ads,
                     "the advert network: none (no advert service), or settings fill=RATE,close=RATE,latency=S,"
                     "init=S,interstitial=S,video=S (default: fill=1,close=0,latency=1,init=0.5,interstitial=5,video=15)");
  command.add_option("--ranks", run.ranks,
                     "the rank service, http://HOST:PORT (default: $KESTREL_RANKS; without one the game is offline)");
}

// Every whole-number option that was given, into its place; false once a bad one is reported.
bool ReadWholeOptions(std::vector<std::pair<WholeOption*, std::uint64_t*>> options) {
  for (auto& [option, out] : options) {
    // No text means the option was not given, so the target keeps the value it already had; that
    // is how defaults survive.
    if (option->text.empty()) continue;
    std::string error;
    std::optional<std::uint64_t> value =
        CommandLine::Whole(option->name, option->text, option->min, option->max, error);
    if (!value) {
      std::cerr << "kestrel: " << error << '\n';
      // Options earlier in the list may already be written by now, so a caller must give up on
      // false and not go on with the half-filled values.
      return false;
    }
    *out = *value;
  }
  return true;
}

// An empty --show means the concise view for a person at a terminal and everything for a pipe.
void DefaultShow(RunOptions& run) {
  // Standard output is what counts, not input: `kestrel play > log` typed at a terminal still gets
  // everything. A view given with --show is left as it is.
  if (run.show.empty()) run.show = isatty(STDOUT_FILENO) ? "concise" : "all";
}

// The arguments read into the app; the exit status when the program ends here, once a mistake
// or the help CLI11 was asked for is printed.
std::optional<int> Parse(CLI::App& app, int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // This look at the raw words comes before CLI11's own parse, so that an unknown one gets this
  // message instead of the library's.
  if (std::optional<std::string> unknown = CommandLine::FindUnknown(app, args)) {
    std::cerr << "kestrel: " << *unknown << "; `kestrel help` lists the commands\n";
    return HeadlessRun::kMalformed;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports a request for help by throwing as well, with exit code 0. `exit` then prints
    // the help and returns the status, so this case must be told apart before the error message
    // below.
    if (e.get_exit_code() == 0) return app.exit(e);
    std::cerr << "kestrel: " << e.what() << "; `kestrel help` describes the commands\n";
    return HeadlessRun::kMalformed;
  }
  return std::nullopt;
}

// The help of the program, or of one of its commands; false when there is no such command.
bool PrintHelp(CLI::App& app, const std::string& topic, std::ostream& out) {
  // An empty topic describes the whole program and is settled here, before the loop; otherwise
  // null stands for "not found" until a name matches.
  CLI::App* described = topic.empty() ? &app : nullptr;
  std::vector<std::string> names;
  // The empty filter makes CLI11 return every declared subcommand; without an argument it would
  // return just those that were parsed. Nested commands are not among them, so `kestrel help
  // ranks` finds its topic and `kestrel help top` does not.
  for (CLI::App* command : app.get_subcommands({})) {
    names.push_back(command->get_name());
    if (command->get_name() == topic) described = command;
  }
  if (!described) {
    std::optional<std::string> nearest = CommandLine::Nearest(topic, names);
    std::cerr << "kestrel: unknown command '" << topic << "'" << (nearest ? " (did you mean '" + *nearest + "'?)" : "")
              << "; `kestrel help` lists the commands\n";
    return false;
  }
  // The usage line shows this name, so a command's help reads "kestrel play" and not just "play".
  const std::string name = described == &app ? "kestrel" : "kestrel " + topic;
  out << described->get_formatter()->make_help(described, name, CLI::AppFormatMode::Normal);
  return true;
}

// Every type is known before any command runs; a name taken twice stops the program.
bool StartUpRegistry() {
  const std::vector<std::string>& faults = StartUpGame();
  // All the faults are printed, not just the first, so that several clashing names can be seen in
  // one run.
  for (const std::string& fault : faults) std::cerr << "kestrel: " << fault << "\n";
  return faults.empty();
}

// The order matters: types, declarations, parse, then dispatch. Since the registry comes first, a
// fault in it stops even `--version` and `help` with kCannotStart. The variables that the options
// are bound to live in this function because CLI11 fills them during Parse and the commands read
// them afterwards.
int Run(int argc, char** argv) {
  if (!StartUpRegistry()) return HeadlessRun::kCannotStart;
  CLI::App app{
      "kestrel: boots the game headless, plays it from scripts or by a bot, checks content, edits preferences"};
  app.name("kestrel");
  app.footer(
      "Content lookup: --content, else $KESTREL_CONTENT, else share/kestrel/content beside the program's bin "
      "folder (an installed program), else the source tree's content folder (a development build).\n"
      "Exit status: 0 passed, 1 a failed command or expectation, 2 a malformed script or option, 3 the game "
      "cannot start.");
  // Zero commands must be allowed, or `kestrel --version` would be refused; a call with no
  // arguments at all is dealt with after the parse.
  app.require_subcommand(0, 1);
  bool version = false;
  app.add_flag("--version", version, "print the version and the content's build list hash");
  std::string versionContent;
  app.add_option("--content", versionContent, kContentHelp);

  CLI::App* helpCommand = app.add_subcommand("help", "describe the commands, or one command");
  std::string helpTopic;
  helpCommand->add_option("command", helpTopic, "the command to describe");

  // With 0 as the lower limit this covers the full 64-bit range, so a number is refused as a seed
  // only when it does not fit the type.
  const std::uint64_t kAnySeed = UINT64_MAX;
  PlayOptions play;
  WholeOption playSeed{"--seed", "", 0, kAnySeed};
  CLI::App* playCommand = app.add_subcommand("play", "run the game, driven by a script or by typed commands");
  playCommand->add_option("--script", play.script, "playtest script (default: commands from standard input)");
  AddStoreOptions(*playCommand, play.run, playSeed);
  playCommand->add_option("--record", play.record, "write a recording of the run to this file");
  playCommand->add_option("--screenshot-dir", play.screenshotDir, "where the script's screenshots are written");
  AddOutputOptions(*playCommand, play.run);

  // The window command fills a PlayOptions of its own, inside `window`, so its options share their
  // names with those of `play` but never write to the same fields.
  WindowCommandOptions window;
  WholeOption windowSeed{"--seed", "", 0, kAnySeed};
  CLI::App* windowCommand = app.add_subcommand("window", "play the game in a desktop window (F1: the controls)");
  windowCommand->add_option("--script", window.play.script, "playtest script to run in the window");
  AddStoreOptions(*windowCommand, window.play.run, windowSeed);
  windowCommand->add_option("--record", window.play.record, "write a recording of a scripted run to this file");
  windowCommand->add_option("--screenshot-dir", window.play.screenshotDir, "where screenshots are written");
  windowCommand->add_flag("--fixed-step", window.fixedStep, "frames of 1/60 s, as in play, instead of the real clock");
  windowCommand->add_flag("--frame-stats", window.frameStats, "report the median and 99th percentile frame time");
  // Unlike the whole numbers kept as text, these are converted and checked by CLI11 itself. A
  // width of 100 makes the parse throw, and Parse returns kMalformed before any command starts.
  windowCommand->add_option("--width", window.window.width, "window width")->capture_default_str()->check(
      CLI::Range(320, 7680));
  windowCommand->add_option("--height", window.window.height, "window height")->capture_default_str()->check(
      CLI::Range(240, 4320));
  AddOutputOptions(*windowCommand, window.play.run);

  ReplayOptions replay;
  CLI::App* replayCommand = app.add_subcommand("replay", "play a recorded run again and check it went the same way");
  replayCommand->add_option("file", replay.file, "the recording")->required();
  replayCommand->add_flag("--update", replay.update, "write the replay's outcomes and timeline into the recording");
  AddOutputOptions(*replayCommand, replay.run);

  AutoplayOptions autoplay;
  WholeOption autoplaySeed{"--seed", "", 0, kAnySeed};
  // These upper limits also keep the values within an int, which the casts after ReadWholeOptions
  // depend on.
  WholeOption env{"--env", "", 1, 99}, level{"--level", "", 1, 999}, missions{"--missions", "", 1, 10000},
      matches{"--matches", "", 1, 10000};
  CLI::App* autoplayCommand =
      app.add_subcommand("autoplay", "a bot plays missions in a row with a player's inputs, from the menu on");
  // The mode is a positional argument and must be given; a word other than the two listed fails in
  // the parse, so AutoplayCommand gets one of them.
  autoplayCommand->add_option("mode", autoplay.mode, "what it plays: story missions or team matches (tdm)")
      ->required()
      ->check(CLI::IsMember({"story", "tdm"}));
  autoplayCommand->add_option("--env", env.text, "environment, as the menu numbers them, 1 to 99 (default: 1)");
  autoplayCommand->add_option("--level", level.text,
                              "first level, as the level selection numbers them, 1 to 999 (default: 1)");
  autoplayCommand->add_option("--missions", missions.text, "missions in a row, 1 to 10000 (default: 1)");
  autoplayCommand->add_flag("--unlock", autoplay.plan.unlock, "raise the stored level counter so that the level is playable");
  autoplayCommand->add_flag("--skip-tutorial", autoplay.plan.skipTutorial,
                            "a new player's first start goes past the first visit, the menu tutorial and its training");
  autoplayCommand->add_flag("--buy", autoplay.plan.buy,
                            "between missions, buy the cheapest locked weapons in the store and equip the best owned one");
  autoplayCommand->add_option("--matches", matches.text, "team matches in a row (tdm), 1 to 10000 (default: 1)");
  autoplayCommand->add_flag("--spectate", autoplay.team.spectate, "the player sits the team matches out: bots only (tdm)");
  AddStoreOptions(*autoplayCommand, autoplay.run, autoplaySeed);
  AddOutputOptions(*autoplayCommand, autoplay.run);

  std::string checkDir;
  CLI::App* checkCommand = app.add_subcommand("check", "validate every content file");
  checkCommand->add_option("--content", checkDir, kContentHelp);
  bool listBindings = false;
  checkCommand->add_flag("--bindings", listBindings,
                         "also list what every binding calls: scene-or-template: object/path -> Type.Method(arg)");

  std::string bakeDir;
  CLI::App* bakeCommand =
      app.add_subcommand("bake", "write the content's navigation meshes that are missing or stale (make content)");
  bakeCommand->add_option("--content", bakeDir, kContentHelp);

  std::string dataDir, key, value;
  bool asInt = false, asFloat = false, asText = false, force = false;
  CLI::App* prefs = app.add_subcommand("prefs", "read and edit the preference store");
  prefs->add_option("--data-dir", dataDir, "data directory (default: the user's data home)");
  prefs->require_subcommand(1);
  // An option that a nested command does not know is passed up to `prefs`, so `kestrel prefs get
  // KEY --data-dir DIR` works as well as the form with --data-dir before `get`.
  prefs->fallthrough();
  CLI::App* dump = prefs->add_subcommand("dump", "every key, sorted: key, kind and value separated by tabs");
  CLI::App* get = prefs->add_subcommand("get", "the value of a key");
  get->add_option("key", key)->required();
  CLI::App* set = prefs->add_subcommand(
      "set", "write a key; a key of the game's catalogue keeps its kind, another takes --int, --float or --text");
  set->add_option("key", key)->required();
  set->add_option("value", value)->required();
  // The three kinds exclude one another: float rules out int, and text rules out both. CLI11
  // applies an exclusion in both directions, so at most one flag is true after the parse.
  CLI::Option* intFlag = set->add_flag("--int", asInt, "store as a whole number");
  CLI::Option* floatFlag = set->add_flag("--float", asFloat, "store as a number")->excludes(intFlag);
  set->add_flag("--text", asText, "store as text")->excludes(intFlag)->excludes(floatFlag);
  CLI::App* reset = prefs->add_subcommand("reset", "delete every key");
  reset->add_flag("--force", force, "move a damaged store aside (it is kept) and start an empty one");
  CLI::App* path = prefs->add_subcommand("path", "the data directory and the store's file");

  RanksServeOptions serve;
  RanksTopOptions top;
  CLI::App* ranksCommand = app.add_subcommand("ranks", "run the rank service, or print one of its boards");
  ranksCommand->require_subcommand(1);
  CLI::App* serveCommand = ranksCommand->add_subcommand("serve", "serve the rank boards over HTTP until stopped");
  serveCommand->add_option("--listen", serve.listen, "HOST:PORT to listen on (port 0: a free one)")->capture_default_str();
  serveCommand->add_option("--store", serve.store, "an SQLite file, or redis://HOST:PORT for Redis")->required();
  // The lower limit is 0 and not something above it because 0 is a meaningful value here, the one
  // that turns the limit off.
  serveCommand->add_option("--rate", serve.rate, "requests a second per client address, 0 for no limit")
      ->capture_default_str()
      ->check(CLI::Range(0.0, 1e6));
  serveCommand->add_option("--threads", serve.threads, "connections served at once")->capture_default_str()->check(
      CLI::Range(1, 1024));
  CLI::App* topCommand = ranksCommand->add_subcommand("top", "print a board: place, name, flag, total");
  topCommand->add_option("--ranks", top.url, "the rank service, http://HOST:PORT (default: $KESTREL_RANKS)");
  topCommand->add_option("--board", top.board, "kills or headshots")->capture_default_str()->check(
      CLI::IsMember({"kills", "headshots"}));
  topCommand->add_option("--limit", top.limit, "places, 1 to 1000")->capture_default_str()->check(CLI::Range(1, 1000));

  // A status here means that the help or an error has been printed already, so it is returned
  // without another word.
  if (std::optional<int> status = Parse(app, argc, argv)) return *status;
  // Tested before the commands, so `kestrel --version play` prints the version and plays nothing.
  if (version) return CheckCommand::Version(versionContent, std::cout, std::cerr);
  // A CLI11 app converts to true when it was given on the command line; the whole dispatch below
  // rests on this.
  if (*helpCommand) return PrintHelp(app, helpTopic, std::cout) ? 0 : HeadlessRun::kMalformed;
  // A bare `kestrel` counts as a mistake: its help goes to standard error, so a pipe reading the
  // output gets nothing, and the status is not 0.
  if (argc == 1) {
    PrintHelp(app, "", std::cerr);
    return HeadlessRun::kMalformed;
  }
  if (*playCommand) {
    if (!ReadWholeOptions({{&playSeed, &play.run.seed}})) return HeadlessRun::kMalformed;
    DefaultShow(play.run);
    // The last argument tells PlayCommand whether the commands are typed by a person or come from
    // a pipe or file.
    return PlayCommand(std::cin, std::cout, std::cerr, isatty(STDIN_FILENO)).Play(play);
  }
  if (*windowCommand) {
    if (!ReadWholeOptions({{&windowSeed, &window.play.run.seed}})) return HeadlessRun::kMalformed;
    DefaultShow(window.play.run);
    // The display libraries come in with this call, so it stays inside the window branch and after
    // the seed check: a bad seed is reported without loading them. Load has written the reason
    // when it returns null.
    const WindowFrontEnd* frontEnd = WindowModule::Load(std::cerr);
    return frontEnd ? frontEnd->run(window, std::cout, std::cerr) : HeadlessRun::kCannotStart;
  }
  if (*replayCommand) {
    DefaultShow(replay.run);
    // Passed as false whatever standard input is, since a replay takes its course from the
    // recording.
    return PlayCommand(std::cin, std::cout, std::cerr, false).Replay(replay);
  }
  if (*autoplayCommand) {
    // ReadWholeOptions writes 64-bit values while the plan holds narrower ones, so the defaults
    // are copied out, replaced where an option was given, and copied back. With just `--level 12`,
    // levelValue becomes 12 and the other three return unchanged.
    std::uint64_t envValue = autoplay.plan.env, levelValue = autoplay.plan.level, missionCount = autoplay.plan.missions,
                  matchCount = autoplay.team.matches;
    if (!ReadWholeOptions({{&autoplaySeed, &autoplay.run.seed},
                           {&env, &envValue},
                           {&level, &levelValue},
                           {&missions, &missionCount},
                           {&matches, &matchCount}}))
      return HeadlessRun::kMalformed;
    // Nothing is lost in the narrowing: a given value has passed its limit, at most 10000, and one
    // not given came from these same fields.
    autoplay.plan.env = static_cast<int>(envValue);
    autoplay.plan.level = static_cast<int>(levelValue);
    autoplay.plan.missions = static_cast<int>(missionCount);
    autoplay.team.matches = static_cast<int>(matchCount);
    DefaultShow(autoplay.run);
    return AutoplayCommand(std::cout, std::cerr).Run(autoplay);
  }
  // This must stand before the plain check, whose condition is true for `check --bindings` too.
  // The content folder is looked up here because the report takes a folder already found, while
  // CheckCommand is handed the option as typed.
  if (*checkCommand && listBindings) {
    const std::optional<std::string> content = HeadlessRun::FindContent(checkDir, std::cerr);
    return content ? BindingReport::Run(*content, std::cout, std::cerr) : HeadlessRun::kCannotStart;
  }
  if (*checkCommand) return CheckCommand::Run(checkDir, std::cout, std::cerr);
  if (*bakeCommand) return CheckCommand::Bake(bakeDir, std::cout, std::cerr);
  // The nested commands are tested directly; `ranks` needs no test of its own, since it cannot be
  // parsed without one of them.
  if (*serveCommand) return RanksCommand(std::cout, std::cerr).Serve(serve);
  if (*topCommand) return RanksCommand(std::cout, std::cerr).Top(top);
  PrefsCommand command(std::cout, std::cerr);
  // Worked out once, so that the prefs commands agree on the directory whether or not --data-dir
  // was given.
  const auto dir = PrefsCommand::DataDirectory(dataDir);
  if (*dump) return command.Dump(dir);
  if (*get) return command.Get(dir, key);
  if (*reset) return command.Reset(dir, force);
  if (*path) return command.Path(dir);
  // Stays empty without a kind flag, which leaves the choice of kind to Set. The order of the
  // three tests does not matter, as the flags exclude one another.
  std::optional<PrefKind> kind;
  if (asInt) kind = PrefKind::Int;
  if (asFloat) kind = PrefKind::Float;
  if (asText) kind = PrefKind::Text;
  return command.Set(dir, key, value, kind);
}

}  // namespace

// The last resort: whatever escapes a command ends the program with one line and the status of a
// program that could not do its work.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    // The handler for std::exception comes first because it has a message to show; a thrown value
    // of another type reaches the second one, which can name no cause. Both go on to the return
    // below.
    std::cerr << "kestrel: internal error: " << ContentError::EscapeControls(e.what()) << '\n';
  } catch (...) {
    std::cerr << "kestrel: internal error\n";
  }
  return HeadlessRun::kCannotStart;
}
