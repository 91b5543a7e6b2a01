// The physics and navigation layer in a level of the game's size: ray casts (new ones and ones
// asked again), a character moving and one standing among 500 boxes, a step among 125 to 2,000
// boxes that do not move, and the navigation mesh of a 100 m level with 200 obstacles.
#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <cmath>
#include <random>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/CharacterController.h"
#include "platform/Engine.h"
#include "platform/NavigationWorld.h"
#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"

namespace kestrel {
namespace {

constexpr float kHalfLevel = 50.f;

// A 100 m floor with its top at y = 0 and boxes of 1 to 4 m scattered over it, all static.
void BuildLevel(Engine& engine, int boxes) {
  auto add = [&engine](glm::vec3 position, glm::vec3 size) {
    GameObject& o = engine.CreateObject("box");
    o.isStatic = true;
    o.transform().localPosition = position;
    o.AddComponent<BoxCollider>()->size = size;
  };
  add({0, -0.5f, 0}, {2 * kHalfLevel, 1, 2 * kHalfLevel});
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> across(-kHalfLevel + 3, kHalfLevel - 3), extent(1.f, 4.f);
  for (int i = 0; i < boxes; ++i) {
    const glm::vec3 size(extent(rng), extent(rng), extent(rng));
    add({across(rng), size.y / 2, across(rng)}, size);
  }
  engine.Step(0.02);
}

// Rays never asked before (each round of the 256 starts a little higher), or 8 rays asked over
// and over of a level at rest, which the memo of repeated queries answers.
void BM_Raycast500Boxes(benchmark::State& state) {
  const bool askedAgain = state.range(0) == 1;
  Engine engine;
  BuildLevel(engine, 500);
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> across(-kHalfLevel, kHalfLevel), height(0.5f, 3.f), turn(-1.f, 1.f);
  struct Ray {
    glm::vec3 origin, direction;
  };
  std::vector<Ray> rays(askedAgain ? 8 : 256);
  for (Ray& r : rays) r = {{across(rng), height(rng), across(rng)}, {turn(rng), -0.1f, turn(rng)}};
  std::size_t i = 0;
  long hits = 0;
  for (auto _ : state) {
    const Ray& r = rays[i % rays.size()];
    const float rise = askedAgain ? 0.f : float(i / rays.size() % 1000) * 1e-4f;
    ++i;
    auto hit = Physics::Raycast(r.origin + glm::vec3(0, rise, 0), r.direction, 100.f);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit rate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_Raycast500Boxes)->ArgName("askedAgain")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A character on the floor in the middle of the level.
CharacterController* AddPlayer(Engine& engine) {
  GameObject& player = engine.CreateObject("player");
  player.transform().localPosition = {0, 0.1f, 0};
  auto* cc = player.AddComponent<CharacterController>();
  cc->center = {0, 1, 0};
  engine.Step(0.02);
  return cc;
}

// A walk in changing directions among the boxes, with gravity, brought back near the
// middle when it strays.
void BM_CharacterMoveAmong500Boxes(benchmark::State& state) {
  Engine engine;
  BuildLevel(engine, 500);
  CharacterController* cc = AddPlayer(engine);
  GameObject& player = cc->gameObject();
  long moves = 0;
  for (auto _ : state) {
    const float angle = float(moves++ / 30) * 2.4f;
    cc->Move(glm::vec3(std::cos(angle), 0.f, std::sin(angle)) * 0.08f + glm::vec3(0, -0.05f, 0));
    if (glm::length(player.transform().position()) > 30.f) player.transform().localPosition = {0, 5.f, 0};
  }
}
BENCHMARK(BM_CharacterMoveAmong500Boxes)->Unit(benchmark::kMicrosecond);

// A character standing on the floor among the boxes: its sweeps are the same every move.
void BM_CharacterStandingAmong500Boxes(benchmark::State& state) {
  Engine engine;
  BuildLevel(engine, 500);
  CharacterController* cc = AddPlayer(engine);
  for (auto _ : state) cc->Move(glm::vec3(0, -0.05f, 0));
  state.counters["height"] = cc->transform().position().y;
}
BENCHMARK(BM_CharacterStandingAmong500Boxes)->Unit(benchmark::kMicrosecond);

// Level geometry costs nothing while it stays put.
void BM_FixedStepAmongStaticBoxes(benchmark::State& state) {
  Engine engine;
  BuildLevel(engine, int(state.range(0)));
  PhysicsWorld& physics = engine.Module<PhysicsWorld>();
  for (auto _ : state) physics.FixedStep(0.02);
}
BENCHMARK(BM_FixedStepAmongStaticBoxes)->Arg(125)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_NavMeshBuild200Obstacles(benchmark::State& state) {
  Engine engine;
  BuildLevel(engine, 200);
  NavigationWorld& nav = engine.Module<NavigationWorld>();
  for (auto _ : state) benchmark::DoNotOptimize(nav.Build(engine.activeScene()));
  if (!nav.hasMesh()) state.SkipWithError("no mesh was built");
}
BENCHMARK(BM_NavMeshBuild200Obstacles)->Unit(benchmark::kMillisecond);

void BM_NavPathAcrossTheLevel(benchmark::State& state) {
  Engine engine;
  BuildLevel(engine, 200);
  NavigationWorld& nav = engine.Module<NavigationWorld>();
  nav.Build(engine.activeScene());
  const glm::vec3 from(-kHalfLevel + 1, 0, -kHalfLevel + 1), to(kHalfLevel - 1, 0, kHalfLevel - 1);
  std::vector<glm::vec3> corners;
  for (auto _ : state) {
    auto path = nav.FindPath(from, to);
    if (!path) {
      state.SkipWithError("no path across the level");
      break;
    }
    corners = std::move(*path);
  }
  float length = 0;
  for (std::size_t i = 0; i < corners.size(); ++i) length += glm::distance(i ? corners[i - 1] : from, corners[i]);
  state.counters["corners"] = double(corners.size());
  state.counters["metres"] = length;  // against 137 in a straight line
}
BENCHMARK(BM_NavPathAcrossTheLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrel

KESTREL_BENCHMARK_MAIN();
