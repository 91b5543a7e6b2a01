/*
 * Times single integer writes and reads through PlayerPrefs with a SQLite store bound behind it.
 * Each benchmark builds its own store and skips with the open error before the loop, so setup and
 * removal stay untimed.
 */
#include <benchmark/benchmark.h>

#include "support/BenchMain.h"
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/DataDirectory.h"
#include "platform/PlayerPrefs.h"
#include "platform/SqlitePrefsStore.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// A SQLite store in a fresh temporary folder, bound to PlayerPrefs while it lives.
class BoundSqliteStore {
 public:
  BoundSqliteStore() : dir_(fs::temp_directory_path() / ("kestrel-bench-prefs-" + std::to_string(getpid()))) {
    std::error_code ignored;
    // The process id keeps concurrent runs apart, but both benchmarks here share one path, so
    // leftovers go first.
    fs::remove_all(dir_, ignored);
    opened_ = SqlitePrefsStore::Open(dir_ / kPrefsFileName);
    PlayerPrefs::Bind(opened_.store.get());
  }
  ~BoundSqliteStore() {
    // Unbound first, so PlayerPrefs never points at a destroyed store; the folder goes last, after
    // the store is released.
    PlayerPrefs::Bind(nullptr);
    opened_.store.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  BoundSqliteStore(const BoundSqliteStore&) = delete;
  BoundSqliteStore& operator=(const BoundSqliteStore&) = delete;
  const std::string& error() const { return opened_.error; }

 private:
  fs::path dir_;
  SqlitePrefsStore::OpenResult opened_;
};

void BM_PlayerPrefsSetInt(benchmark::State& state) {
  BoundSqliteStore store;
  if (!store.error().empty()) {
    state.SkipWithError(store.error().c_str());
    return;
  }
  int value = 0;
  // The value rises each pass (1, 2, 3), so no write repeats the stored number.
  for (auto _ : state) PlayerPrefs::SetInt("coins", ++value);
}
BENCHMARK(BM_PlayerPrefsSetInt)->Unit(benchmark::kMicrosecond);

void BM_PlayerPrefsGetInt(benchmark::State& state) {
  BoundSqliteStore store;
  if (!store.error().empty()) {
    state.SkipWithError(store.error().c_str());
    return;
  }
  // Stored before timing, so the reads look up an existing key.
  PlayerPrefs::SetInt("coins", 42);
  for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("coins"));
}
BENCHMARK(BM_PlayerPrefsGetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrel

KESTREL_BENCHMARK_MAIN();
