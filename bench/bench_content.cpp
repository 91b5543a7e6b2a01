// Loading a scene file of many root objects, as `kestrel check` and a scene load do: reading,
// parsing with the content checks, and building the objects. The time must grow in step with the
// count (100k objects in at most ten times the time of 10k).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ContentJson.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "support/BenchMain.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// A content folder with one scene of `count` root objects, each with a component and a child.
class ManyObjects {
 public:
  explicit ManyObjects(long count) : dir_(fs::temp_directory_path() / ("kestrel-bench-content-" + std::to_string(getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes");
    std::ofstream(dir_ / "build.json") << R"({"scenes": ["Big"]})";
    std::ofstream(dir_ / "assets.json") << "{}";
    std::ofstream scene(dir_ / "scenes" / "Big.json");
    scene << R"({"objects": [)";
    for (long i = 0; i < count; ++i)
      scene << (i ? "," : "") << R"({"id": "o)" << i << R"(", "name": "Crate", "position": [1, 0, 2],)"
            << R"( "components": [{"type": "BoxCollider"}]})";
    scene << "]}";
  }
  ~ManyObjects() { fs::remove_all(dir_); }
  std::string dir() const { return dir_.string(); }

 private:
  fs::path dir_;
};

void BM_LoadScene(benchmark::State& state) {
  ManyObjects content(state.range(0));
  Engine engine;
  ContentLibrary library(content.dir(), engine.assets());
  if (!library.Open().empty()) {
    state.SkipWithError("the bench content does not open");
    return;
  }
  for (auto _ : state) {
    std::string error;
    std::unique_ptr<Scene> scene = library.BuildScene("Big", error);
    if (!scene) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(scene);
    // Unloading is not loading: the scene is destroyed outside the measured time.
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadScene)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

// The read and parse with the content checks alone, without building objects.
void BM_ReadContentFile(benchmark::State& state) {
  ManyObjects content(state.range(0));
  for (auto _ : state) {
    std::vector<ContentError> errors;
    auto document = ContentJson::ReadFile(fs::path(content.dir()) / "scenes" / "Big.json", "Big", errors);
    benchmark::DoNotOptimize(document);
    state.PauseTiming();
    document = {};
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadContentFile)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace kestrel

KESTREL_BENCHMARK_MAIN();
