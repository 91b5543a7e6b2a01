// The cost of the frame: behaviours' Update against a plain loop of virtual calls on the very
// same behaviours, and frames while many timed tasks wait: on one far timer, on timers that
// come due a few at a time, and on predicates.
#include <benchmark/benchmark.h>

#include "support/BenchMain.h"
#include "support/Median.h"

#include <chrono>
#include <vector>

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

class Counter : public Behaviour {
 public:
  static void describe(TypeBuilder<Counter>& t) { t.Base<Behaviour>(); }
  void Update() override { benchmark::DoNotOptimize(++ticks); }
  long ticks = 0;
};

constexpr int kBehaviours = 1000;
constexpr int kTasks = 10000;

Counter* AddCounters(Engine& engine) {
  Counter* first = nullptr;
  for (int i = 0; i < kBehaviours; ++i) {
    Counter* c = engine.CreateObject("b").AddComponent<Counter>();
    if (!first) first = c;
  }
  engine.Step();
  return first;
}

static void BM_FrameWith1000Behaviours(benchmark::State& state) {
  Engine engine;
  AddCounters(engine);
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameWith1000Behaviours);

// The yardstick: the same objects in the same memory, called through the same virtual
// function, so that the frame's overhead is all that differs.
static void BM_PlainLoopOf1000VirtualCalls(benchmark::State& state) {
  Engine engine;
  AddCounters(engine);
  std::vector<Behaviour*> items;
  for (Counter* c : engine.FindObjectsOfType<Counter>()) items.push_back(c);
  for (auto _ : state)
    for (Behaviour* item : items) item->Update();
}
BENCHMARK(BM_PlainLoopOf1000VirtualCalls);

// The frame over its yardstick, measured in turns on the same engine and objects: each round
// times a batch of frames, then a batch of plain passes, so that both see the same state of the
// machine; the ratio of the medians of many rounds is what the bound (3x) is about.
static void BM_FrameOverPlainLoop(benchmark::State& state) {
  constexpr int kBatch = 100;
  using Clock = std::chrono::steady_clock;
  Engine engine;
  AddCounters(engine);
  std::vector<Behaviour*> items;
  for (Counter* c : engine.FindObjectsOfType<Counter>()) items.push_back(c);
  std::vector<double> frames, loops;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kBatch; ++i) engine.Step();
    const Clock::time_point middle = Clock::now();
    for (int i = 0; i < kBatch; ++i)
      for (Behaviour* item : items) item->Update();
    const Clock::time_point end = Clock::now();
    frames.push_back(std::chrono::duration<double, std::micro>(middle - start).count() / kBatch);
    loops.push_back(std::chrono::duration<double, std::micro>(end - middle).count() / kBatch);
  }
  state.counters["frame_us"] = Median(frames);
  state.counters["loop_us"] = Median(loops);
  state.counters["ratio"] = Median(frames) / Median(loops);
}
BENCHMARK(BM_FrameOverPlainLoop)->Iterations(400)->Unit(benchmark::kMillisecond);

// A host whose own Update does not run, so that only the tasks cost.
Behaviour& TaskHost(Engine& engine) {
  auto* owner = engine.CreateObject("host").AddComponent<Counter>();
  owner->SetEnabled(false);
  return *owner;
}

static Task LongWait() { co_await WaitForSeconds{1e9}; }

static void BM_FrameWith10000WaitingTasks(benchmark::State& state) {
  Engine engine;
  Behaviour& host = TaskHost(engine);
  for (int i = 0; i < kTasks; ++i) host.StartCoroutine(LongWait());
  engine.Step();
  for (auto _ : state) engine.Step();
  state.counters["tasks"] = double(engine.scheduler().RunningTaskCount());
}
BENCHMARK(BM_FrameWith10000WaitingTasks)->Unit(benchmark::kMicrosecond);

// Every task wakes on its own period (0.5 to 10.5 s) and waits again: about 80 wake-ups a frame.
static Task Repeating(double period, long& wakes) {
  for (;;) {
    co_await WaitForSeconds{period};
    ++wakes;
  }
}

static void BM_FrameWith10000StaggeredWakeUps(benchmark::State& state) {
  Engine engine;
  Behaviour& host = TaskHost(engine);
  long wakes = 0;
  for (int i = 0; i < kTasks; ++i) host.StartCoroutine(Repeating(0.5 + double(i) / 1000.0, wakes));
  engine.RunFor(11);  // every period has come round once
  const long before = wakes;
  long frames = 0;
  for (auto _ : state) {
    engine.Step();
    ++frames;
  }
  state.counters["wakesPerFrame"] = double(wakes - before) / double(frames);
}
BENCHMARK(BM_FrameWith10000StaggeredWakeUps)->Unit(benchmark::kMicrosecond);

static Task WaitFor(const bool& flag) { co_await WaitUntil{[&flag] { return flag; }}; }

static void BM_FrameWith10000WaitUntilTasks(benchmark::State& state) {
  Engine engine;
  Behaviour& host = TaskHost(engine);
  bool never = false;
  for (int i = 0; i < kTasks; ++i) host.StartCoroutine(WaitFor(never));
  engine.Step();
  for (auto _ : state) engine.Step();
  state.counters["tasks"] = double(engine.scheduler().RunningTaskCount());
}
BENCHMARK(BM_FrameWith10000WaitUntilTasks)->Unit(benchmark::kMicrosecond);

}  // namespace kestrel

KESTREL_BENCHMARK_MAIN();
