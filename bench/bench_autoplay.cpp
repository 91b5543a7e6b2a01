// One autoplayed story mission from a fresh start, headless: boot, consent, splash, the menu
// road, the mission and the way back to the menu. What counts is how much game time a second of
// wall time plays: the median over several seeds of game time / wall time, for the whole run and
// for the mission alone.
#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "app/Timeline.h"
#include "platform/ContentLibrary.h"
#include "platform/MemoryPrefsStore.h"

namespace kestrel {
namespace {

constexpr int kSeeds = 7;

struct MissionRun {
  double gameSeconds = 0;  // the whole run
  double wallSeconds = 0;
  MissionSummary mission;  // the mission alone, from its scene to its result screen
  bool played = false;     // the bot got back to the menu without giving up
};

MissionRun PlayOneMission(std::uint64_t seed) {
  const auto start = std::chrono::steady_clock::now();
  std::ostream discard(nullptr);
  Timeline timeline(discard, false);
  GameSession session(SessionOptions{seed, std::make_unique<MemoryPrefsStore>(), ContentLibrary::DefaultContentDir(), ""}, timeline);
  MissionRun run;
  if (!session.Boot().empty()) return run;
  AutoplayBot bot(session, timeline, AutoplayPlan{});
  bot.onMission = [&run](const MissionSummary& mission) { run.mission = mission; };
  while (!bot.finished()) {
    bot.Act();
    session.Step();
  }
  run.played = !bot.problem();
  run.gameSeconds = session.engine().clock().realtimeSinceStartup;
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void BM_AutoplayOneMission(benchmark::State& state) {
  std::vector<double> ratios, missionRatios, game, wall;
  int played = 0;
  for (auto _ : state) {
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
      const MissionRun run = PlayOneMission(seed);
      ratios.push_back(run.gameSeconds / run.wallSeconds);
      missionRatios.push_back(run.mission.gameSeconds / run.mission.wallSeconds);
      game.push_back(run.gameSeconds);
      wall.push_back(run.wallSeconds);
      played += run.played ? 1 : 0;
    }
  }
  state.counters["game_over_wall"] = Median(ratios);
  state.counters["mission_game_over_wall"] = Median(missionRatios);
  state.counters["game_s"] = Median(game);
  state.counters["wall_ms"] = Median(wall) * 1000;
  state.counters["played"] = double(played) / double(ratios.size());
}
BENCHMARK(BM_AutoplayOneMission)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kestrel

KESTREL_BENCHMARK_MAIN();
