// What a run does once before its first frame: the stamp of the content folder (the names and
// bytes of all its files), by which a run skips the check of content already found sound.
#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include "app/ContentStamp.h"
#include "platform/ContentLibrary.h"

namespace kestrel {
namespace {

void BM_ContentStampOfTheGamesContent(benchmark::State& state) {
  const std::string content = ContentLibrary::DefaultContentDir();
  for (auto _ : state) benchmark::DoNotOptimize(ContentStamp::Of(content));
}
BENCHMARK(BM_ContentStampOfTheGamesContent)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kestrel

KESTREL_BENCHMARK_MAIN();
