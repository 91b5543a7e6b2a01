// What watching the UI for the timeline costs a frame of a loaded gameplay scene (level 1 up, the
// HUD on screen): with no UI change, with one object of the HUD shown or hidden, with an object
// moved inside a small piece of UI in a tree of its own (as an enemy's health bar is), and, as
// the yardstick, a walk of the scenes at every frame (what the watcher did before it heard the
// UI's events).
#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <ostream>

#include "app/ObjectPath.h"
#include "app/Timeline.h"
#include "app/UiWatcher.h"
#include "platform/Canvas.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "platform/UiEvents.h"

namespace kestrel {
namespace {

constexpr const char* kHudObject = "GameplayUI/HUD/SoloModeUI/RadioCall";

// A gameplay scene open and stepped, watched by a timeline that prints nothing.
struct WatchedGameplay {
  std::ostream discard{nullptr};
  Timeline timeline{discard, false};
  Engine engine;
  UiWatcher* watcher = nullptr;

  explicit WatchedGameplay(benchmark::State& state) {
    if (!ContentLibrary::Install(engine).empty() || !engine.OpenScene("GamePlay_Env_1")) {
      state.SkipWithError("the gameplay scene does not open");
      return;
    }
    timeline.SetClock(&engine.clock());
    watcher = &engine.Module<UiWatcher>();
    watcher->Attach(&engine, &timeline);
    engine.StepFrames(3, 1.0 / 60);
  }
};

void BM_UiObservationNoChange(benchmark::State& state) {
  WatchedGameplay game(state);
  if (!game.watcher) return;
  for (auto _ : state) game.watcher->Sample();
}
BENCHMARK(BM_UiObservationNoChange)->Unit(benchmark::kNanosecond);

void BM_UiObservationOneObjectShownOrHidden(benchmark::State& state) {
  WatchedGameplay game(state);
  if (!game.watcher) return;
  GameObject* object = ObjectPath::Resolve(game.engine, kHudObject).object;
  if (!object) {
    state.SkipWithError("the HUD object is missing");
    return;
  }
  for (auto _ : state) {
    object->SetActive(!object->activeSelf());
    game.watcher->Sample();
  }
}
BENCHMARK(BM_UiObservationOneObjectShownOrHidden)->Unit(benchmark::kMicrosecond);

void BM_UiObservationOneSmallTreeChanged(benchmark::State& state) {
  WatchedGameplay game(state);
  if (!game.watcher) return;
  GameObject& bar = game.engine.CreateObject("HealthBar");
  bar.AddComponent<Canvas>();
  GameObject& frame = game.engine.CreateObject("Frame");
  frame.SetParent(&bar);
  GameObject& fill = game.engine.CreateObject("Fill");
  fill.SetParent(&bar);
  game.watcher->Sample();
  for (auto _ : state) {
    fill.SetParent(fill.parent() == &bar ? &frame : &bar);
    game.watcher->Sample();
  }
}
BENCHMARK(BM_UiObservationOneSmallTreeChanged)->Unit(benchmark::kMicrosecond);

void BM_UiObservationWalkEveryFrame(benchmark::State& state) {
  WatchedGameplay game(state);
  if (!game.watcher) return;
  for (auto _ : state) {
    UiEvents::StructureChanged();
    game.watcher->Sample();
  }
}
BENCHMARK(BM_UiObservationWalkEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrel

KESTREL_BENCHMARK_MAIN();
