// The whole program, as a player of the headless game runs it: `kestrel autoplay story
// --missions 20 --seed 1 --fresh --data-dir D >/dev/null`, the store on disk and the timeline
// thrown away. What counts is the game time the summary reports over the process's wall time
// (start-up, content, every mission, the store's writes and the exit included).
//
// The program is the one built beside this benchmark; KESTREL_BENCH_PROGRAM names another.
// KESTREL_BENCH_BASELINE may name an older build: its runs then alternate with the program's, so
// that both factors come from the same minutes of the same machine.
#include <benchmark/benchmark.h>

#include "support/BenchMain.h"
#include "support/Median.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace kestrel {
namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 5;

fs::path Program() {
  if (const char* named = std::getenv("KESTREL_BENCH_PROGRAM")) return named;
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "src" / "app" / "kestrel";
}

// Runs the program on a fresh data folder with its standard output going to `out`; the wall time
// in seconds, or a negative number when it did not exit with 0.
double RunAutoplay(const fs::path& program, const fs::path& dataDir, const std::string& out) {
  fs::remove_all(dataDir);
  std::vector<std::string> args = {program.string(), "autoplay", "story", "--missions", "20", "--seed", "1",
                                   "--fresh", "--data-dir", dataDir.string()};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int status = -1;
  const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  if (spawned) waitpid(pid, &status, 0);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return spawned && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? wall : -1;
}

// The game time of the run's summary ("all: ... game time 586.2 s, ..."), 0 when it is missing.
double GameTimeOf(const fs::path& timeline) {
  std::ifstream in(timeline);
  const std::regex summary(R"(summary +all: .*game time ([0-9.]+) s)");
  std::string line;
  std::smatch match;
  double seconds = 0;
  while (std::getline(in, line))
    if (std::regex_search(line, match, summary)) seconds = std::stod(match[1]);
  return seconds;
}

struct Contender {
  std::string name;
  fs::path program;
  double gameSeconds = 0;  // the same for every run of one seed
  std::vector<double> walls;
};

void BM_AutoplayWholeProcess(benchmark::State& state) {
  const fs::path work = fs::temp_directory_path() / ("kestrel-bench-process-" + std::to_string(getpid()));
  fs::create_directories(work);
  std::vector<Contender> contenders = {{"", Program(), 0, {}}};
  if (const char* baseline = std::getenv("KESTREL_BENCH_BASELINE")) contenders.push_back({"baseline_", baseline, 0, {}});
  // The game time comes from one run whose timeline is kept; the timed runs write it nowhere.
  for (Contender& c : contenders) {
    if (RunAutoplay(c.program, work / "data", (work / "timeline.txt").string()) < 0 ||
        (c.gameSeconds = GameTimeOf(work / "timeline.txt")) <= 0) {
      state.SkipWithError(("the autoplay did not finish: " + c.program.string()).c_str());
      fs::remove_all(work);
      return;
    }
  }
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run)
      for (Contender& c : contenders) c.walls.push_back(RunAutoplay(c.program, work / "data", "/dev/null"));
  }
  for (const Contender& c : contenders) {
    if (*std::min_element(c.walls.begin(), c.walls.end()) < 0) {
      state.SkipWithError(("a run failed: " + c.program.string()).c_str());
      break;
    }
    const double wall = Median(c.walls);
    state.counters[c.name + "game_s"] = c.gameSeconds;
    state.counters[c.name + "wall_ms"] = wall * 1000;
    state.counters[c.name + "game_over_wall"] = c.gameSeconds / wall;
  }
  if (contenders.size() == 2)
    state.counters["speedup"] = Median(contenders[1].walls) / Median(contenders[0].walls);
  fs::remove_all(work);
}
BENCHMARK(BM_AutoplayWholeProcess)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kestrel

KESTREL_BENCHMARK_MAIN();
