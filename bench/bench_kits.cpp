// The cost of a frame of a level with 10, 50 or 200 soldiers hunting a moving player and
// shooting at it: their looks, paths, turns, shots and bullets, with the physics and navigation
// underneath. The cost should grow with the soldiers, no faster.
#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <cmath>

#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/Engine.h"
#include "platform/NavMeshAgent.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/AiBrain.h"
#include "platform/kits/AiBullet.h"
#include "platform/kits/AiHealth.h"

namespace kestrel {

// The player: takes the bullets' "Damage" and walks round a circle, so that the soldiers keep
// following it in and out of their firing range.
class BenchPlayer : public Behaviour {
 public:
  static void describe(TypeBuilder<BenchPlayer>& t) {
    t.Base<Behaviour>();
    t.Method("Damage", &BenchPlayer::Damage);
  }
  void Damage(float) { ++hits; }
  void Update() override {
    angle += 0.3f * Time::deltaTime();
    transform().SetPosition({12 * std::sin(angle), 0, 12 * std::cos(angle)});
  }
  int hits = 0;
  float angle = 0;
};

constexpr int kEnemyLayer = 14;
constexpr double kFrame = 1.0 / 60.0;

void BuildLevel(Engine& engine, int soldiers) {
  GameObject& floor = engine.CreateObject("floor");
  floor.isStatic = true;
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>()->size = {90, 1, 90};

  GameObject& player = engine.CreateObject("player");
  player.SetTag("Player");
  player.AddComponent<CapsuleCollider>()->center = {0, 1, 0};
  player.AddComponent<BenchPlayer>();

  for (int i = 0; i < soldiers; ++i) {
    GameObject& soldier = engine.CreateObject("soldier");
    soldier.SetActive(false);
    soldier.SetLayer(kEnemyLayer);
    const float angle = 6.2831853f * float(i) / float(soldiers);
    const float radius = 14.f + float(i % 5) * 4.f;
    soldier.transform().SetPosition({radius * std::sin(angle), 0, radius * std::cos(angle)});
    soldier.transform().SetEulerAngles({0, glm::degrees(angle) + 180, 0});  // facing the middle
    soldier.AddComponent<CapsuleCollider>()->center = {0, 1, 0};
    auto* brain = soldier.AddComponent<AiBrain>();
    brain->fireRange = 12;
    brain->sightMask = ~LayerMask::GetMask({kEnemyLayer});  // soldiers see past each other
    soldier.AddComponent<AiHealth>();
    soldier.AddComponent<NavMeshAgent>();
    soldier.SetActive(true);
  }
}

int Moving(Engine& engine) {
  int moving = 0;
  for (NavMeshAgent* agent : engine.FindObjectsOfType<NavMeshAgent>())
    moving += glm::length(agent->velocity()) > 0.1f ? 1 : 0;
  return moving;
}

static void BM_FrameWithSoldiersInPursuit(benchmark::State& state) {
  Engine engine;
  BuildLevel(engine, int(state.range(0)));
  engine.RunFor(5, kFrame);  // every soldier has noticed the player and is chasing or shooting
  auto* player = engine.FindObjectOfType<BenchPlayer>();
  const int hitsBefore = player->hits;
  long frames = 0, samples = 0, moving = 0, flying = 0;
  for (auto _ : state) {
    engine.Step(kFrame);
    if (++frames % 30 != 0) continue;
    state.PauseTiming();
    moving += Moving(engine);
    flying += long(engine.FindObjectsOfType<AiBullet>().size());
    ++samples;
    state.ResumeTiming();
  }
  int alerted = 0;
  for (AiBrain* brain : engine.FindObjectsOfType<AiBrain>()) alerted += brain->alerted() ? 1 : 0;
  state.counters["alerted"] = alerted;
  state.counters["walking"] = samples ? double(moving) / double(samples) : 0;
  state.counters["bulletsFlying"] = samples ? double(flying) / double(samples) : 0;
  state.counters["playerHitsPerFrame"] = double(player->hits - hitsBefore) / double(frames);
}
// Every repetition measures the same 1,200 frames (20 s of the chase) from the same start: a
// frame's cost changes as the chase goes on, so a count of frames left to the timer would make
// repetitions, and the sizes, measure different parts of it.
BENCHMARK(BM_FrameWithSoldiersInPursuit)->Arg(10)->Arg(50)->Arg(200)->Iterations(1200)->Unit(benchmark::kMicrosecond);

}  // namespace kestrel

KESTREL_BENCHMARK_MAIN();
