// The load of a story gameplay scene: its file, the shared pieces it places as instances and
// the level files it places under its layout table, as a restart or the next level loads it
// again (a copy of the scene's one validated build); and the whole opening of the scene with
// level 1 up and its navigation mesh built.
#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <string>

#include "platform/ContentLibrary.h"
#include "platform/Engine.h"

namespace kestrel {

static void BuildScene(benchmark::State& state, const char* name) {
  Engine engine;
  ContentLibrary library(ContentLibrary::DefaultContentDir(), engine.assets());
  if (!library.Open().empty()) state.SkipWithError("the content does not open");
  std::string error;
  for (auto _ : state) {
    std::unique_ptr<Scene> scene = library.BuildScene(name, error);
    if (!scene) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(scene);
  }
}
static void BM_BuildGameplayScene(benchmark::State& state) { BuildScene(state, "GamePlay_Env_1"); }
BENCHMARK(BM_BuildGameplayScene)->Unit(benchmark::kMillisecond);
// The menu: the largest scene file, loaded again after every mission.
static void BM_BuildMenuScene(benchmark::State& state) { BuildScene(state, "MM"); }
BENCHMARK(BM_BuildMenuScene)->Unit(benchmark::kMillisecond);

// The first load of a scene in a process: its files read, validated and built into the
// prototype the later loads copy, then the first copy; and the library thrown away after.
static void BM_FirstBuildOfScene(benchmark::State& state, const char* name) {
  Engine engine;
  std::string error;
  for (auto _ : state) {
    ContentLibrary library(ContentLibrary::DefaultContentDir(), engine.assets());
    if (!library.Open().empty()) state.SkipWithError("the content does not open");
    std::unique_ptr<Scene> scene = library.BuildScene(name, error);
    if (!scene) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(scene);
  }
}
BENCHMARK_CAPTURE(BM_FirstBuildOfScene, GamePlay_Env_1, "GamePlay_Env_1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstBuildOfScene, MM, "MM")->Unit(benchmark::kMillisecond);

static void BM_OpenGameplaySceneWithItsLevel(benchmark::State& state) {
  Engine engine;
  if (!ContentLibrary::Install(engine).empty()) state.SkipWithError("the content does not install");
  for (auto _ : state) {
    if (!engine.OpenScene("GamePlay_Env_1")) state.SkipWithError("the scene does not open");
    engine.Step();
  }
}
BENCHMARK(BM_OpenGameplaySceneWithItsLevel)->Unit(benchmark::kMillisecond);

}  // namespace kestrel

KESTREL_BENCHMARK_MAIN();
