// The cost of the frame: behaviours' Update against a plain loop of virtual calls, and a
// frame while many timed tasks wait.
#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <memory>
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

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
struct PlainCounter : PlainBase {
  void Update() override { benchmark::DoNotOptimize(++ticks); }
  long ticks = 0;
};

constexpr int kBehaviours = 1000;

static void BM_FrameWith1000Behaviours(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < kBehaviours; ++i) engine.CreateObject("b").AddComponent<Counter>();
  engine.Step();
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameWith1000Behaviours);

static void BM_PlainLoopOf1000VirtualCalls(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> items;
  for (int i = 0; i < kBehaviours; ++i) items.push_back(std::make_unique<PlainCounter>());
  for (auto _ : state)
    for (auto& item : items) item->Update();
}
BENCHMARK(BM_PlainLoopOf1000VirtualCalls);

static Task LongWait() { co_await WaitForSeconds{1e9}; }

static void BM_FrameWith10000WaitingTasks(benchmark::State& state) {
  Engine engine;
  GameObject& host = engine.CreateObject("host");
  auto* owner = host.AddComponent<Counter>();
  owner->SetEnabled(false);
  for (int i = 0; i < 10000; ++i) owner->StartCoroutine(LongWait());
  engine.Step();
  for (auto _ : state) engine.Step();
  state.counters["tasks"] = double(engine.scheduler().RunningTaskCount());
}
BENCHMARK(BM_FrameWith10000WaitingTasks)->Unit(benchmark::kMicrosecond);

}  // namespace kestrel

KESTREL_BENCHMARK_MAIN();
