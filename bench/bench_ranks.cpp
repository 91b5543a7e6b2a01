// The rank service with 1,000,000 players stored, on SQLite and on Redis, asked over HTTP on
// loopback as the game asks it: the board entries (the top 200 of both boards) and one player's
// places. KESTREL_BENCH_RANK_PLAYERS sets a smaller population for a quick run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "rankservice/RankHttp.h"
#include "rankservice/RankService.h"
#include "rankservice/RedisRankStore.h"
#include "support/BenchMain.h"
#include "support/LoopbackRedis.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

long Population() {
  const char* text = std::getenv("KESTREL_BENCH_RANK_PLAYERS");
  return text ? std::max(1000L, std::atol(text)) : 1000000L;
}

// Lifetime totals as a game's players hold them: most have few kills, a long tail has many.
std::vector<ranks::Submission> Players(long count) {
  std::mt19937_64 random(7);
  std::exponential_distribution<double> kills(1.0 / 400);
  std::vector<ranks::Submission> players;
  players.reserve(std::size_t(count));
  for (long i = 0; i < count; ++i) {
    const auto k = std::int64_t(kills(random));
    players.push_back({"Player" + std::to_string(i), int(i % 16), k, k / 4 + std::int64_t(random() % 5)});
  }
  return players;
}

// One store filled once and served on a free loopback port for every benchmark of its kind.
class Served {
 public:
  explicit Served(const std::string& kind) {
    std::string where;
    if (kind == "redis") {
      redis_ = std::make_unique<testing::LoopbackRedis>();
      if (!redis_->ready()) return;
      where = redis_->url();
    } else {
      dir_ = fs::temp_directory_path() / ("kestrel-bench-ranks-" + std::to_string(getpid()));
      fs::create_directories(dir_);
      where = (dir_ / "ranks.db").string();
    }
    std::string error;
    store_ = ranks::OpenRankStore(where, error);
    if (!store_) return;
    store_->Import(Players(Population()));
    ranks::ServiceOptions options;
    options.ratePerSecond = 0;
    service_ = std::make_unique<ranks::RankService>(*store_, options);
    url_ = "http://127.0.0.1:" + std::to_string(service_->Bind(error));
    service_->Start();
  }
  ~Served() {
    service_.reset();
    store_.reset();
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }
  bool ready() const { return service_ != nullptr; }
  const std::string& url() const { return url_; }

 private:
  std::unique_ptr<testing::LoopbackRedis> redis_;
  fs::path dir_;
  std::unique_ptr<ranks::RankStore> store_;
  std::unique_ptr<ranks::RankService> service_;
  std::string url_;
};

Served& ServedStore(const std::string& kind) {
  static std::map<std::string, std::unique_ptr<Served>> served;
  auto& slot = served[kind];
  if (!slot) slot = std::make_unique<Served>(kind);
  return *slot;
}

void Ask(benchmark::State& state, const std::string& kind, bool boards) {
  Served& served = ServedStore(kind);
  if (!served.ready()) {
    state.SkipWithError((kind + " store could not be set up").c_str());
    return;
  }
  ranks::RankHttpClient http(served.url());
  std::mt19937_64 random(11);
  for (auto _ : state) {
    const std::string path = boards ? "/v1/boards?limit=200"
                                    : "/v1/players/" + std::to_string(1 + long(random() % std::uint64_t(Population())));
    const ranks::HttpAnswer answer = http.Request("GET", path);
    if (answer.status != 200) state.SkipWithError(("answered " + std::to_string(answer.status)).c_str());
    benchmark::DoNotOptimize(answer.body.data());
  }
}

void BM_FetchBoards_Sqlite(benchmark::State& state) { Ask(state, "sqlite", true); }
void BM_FetchBoards_Redis(benchmark::State& state) { Ask(state, "redis", true); }
void BM_PlayerPlaces_Sqlite(benchmark::State& state) { Ask(state, "sqlite", false); }
void BM_PlayerPlaces_Redis(benchmark::State& state) { Ask(state, "redis", false); }
BENCHMARK(BM_FetchBoards_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FetchBoards_Redis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerPlaces_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerPlaces_Redis)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kestrel

KESTREL_BENCHMARK_MAIN();
