// A team match of eight bots (the player sits it out and a companion takes the player's place),
// headless, from the menu's line-up to the result screen, without the timeline's UI watch that
// only the command line needs. What counts is how much match time a
// second of wall time plays, and what one frame of the match costs with its eight fighters (an
// upper bound of their AI's share): medians over several seeds.
#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <vector>

#include "app/AutoplayTeamBot.h"
#include "app/GameSession.h"
#include "app/Timeline.h"
#include "app/UiWatcher.h"
#include "platform/ContentLibrary.h"
#include "platform/MemoryPrefsStore.h"

namespace kestrel {
namespace {

constexpr int kSeeds = 5;
constexpr double kFramesPerSecond = 60;

MatchSummary PlayOneMatch(std::uint64_t seed) {
  std::ostream discard(nullptr);
  Timeline timeline(discard, false);
  GameSession session(SessionOptions{seed, std::make_unique<MemoryPrefsStore>(), ContentLibrary::DefaultContentDir(), ""}, timeline);
  MatchSummary match;
  if (!session.Boot().empty()) return match;
  // The match as the game plays it: without the command line's watch over every UI object.
  session.engine().Module<UiWatcher>().Attach(nullptr, nullptr);
  AutoplayTeamBot bot(session, timeline, TeamAutoplayPlan{1, 1, true});
  bot.onMatch = [&match](const MatchSummary& m) { match = m; };
  while (!bot.finished()) {
    bot.Act();
    session.Step();
  }
  return match;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void BM_TeamMatchOfEightBots(benchmark::State& state) {
  std::vector<double> ratios, frameMicros, game;
  for (auto _ : state) {
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
      const MatchSummary m = PlayOneMatch(seed);
      if (m.wallSeconds <= 0) continue;
      ratios.push_back(m.gameSeconds / m.wallSeconds);
      frameMicros.push_back(m.wallSeconds / (m.gameSeconds * kFramesPerSecond) * 1e6);
      game.push_back(m.gameSeconds);
    }
  }
  if (ratios.empty()) {
    state.SkipWithError("no match was played");
    return;
  }
  state.counters["game_over_wall"] = Median(ratios);
  state.counters["frame_us"] = Median(frameMicros);
  state.counters["match_game_s"] = Median(game);
}
BENCHMARK(BM_TeamMatchOfEightBots)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kestrel

KESTREL_BENCHMARK_MAIN();
