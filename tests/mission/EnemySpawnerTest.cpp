/*
 * Runs enemy spawners in a simulated mission and checks which template they copy, when, how often,
 * and with what health and idle behaviour. SpawnWorld gives the manager one template per enemy
 * type; a test switches on configured spawners, steps the engine and then looks for copies by
 * their "(Clone)" names. The templates are shared state: a spawner may write into one, and later
 * copies inherit the change. Type flags are set while the spawner's object is still off, so the
 * component starts with them in place.
 */
#include "mission/EnemySpawner.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "MissionWorld.h"
#include "mission/GameManagerScript.h"
#include "platform/kits/AiBrain.h"
#include "platform/kits/AiHealth.h"

namespace kestrel::testing {
namespace {

// The order has to match the values of EnemySpawner::EnemyType, because the manager's list is
// filled in this order and IdleOf indexes it by type. Swapping two names would make a spawner
// flagged for one type copy the other's template.
const char* const kTypeNames[] = {"Pistol", "Shotgun", "Assault", "Boss", "Rifle", "Dog", "Carton"};

// A mission whose manager hands out one template per enemy type. The templates sit under an
// inactive parent, as prototypes do: never awake themselves, their copies are.
struct SpawnWorld : MissionWorld {
  SpawnWorld() : MissionWorld({.enemies = 20}) {
    GameObject& store = engine.CreateObject("Templates");
    store.SetActive(false);
    for (const char* name : kTypeNames) {
      GameObject& prototype = engine.CreateObject(name);
      prototype.SetParent(&store);
      // Components are added after SetParent, so they arrive while the prototype is already
      // inactive through its parent and do not start on the template.
      prototype.AddComponent<AiBrain>()->idleBehaviour = AiIdleBehaviour::None;
      prototype.AddComponent<AiHealth>()->health = 100;
      manager->Enemies.emplace_back(&prototype);
    }
  }

  // Builds the spawner with its object off and switches it on last, so the component wakes with
  // its flags already set. The callback is a plain function pointer, so a lambda passed here
  // cannot capture; per-case values have to be assigned on the returned spawner.
  EnemySpawner& Spawner(void (*configure)(EnemySpawner&)) {
    GameObject& object = engine.CreateObject("Spawner");
    object.SetActive(false);
    auto* spawner = object.AddComponent<EnemySpawner>();
    configure(*spawner);
    object.SetActive(true);
    return *spawner;
  }
  // Reads the template in the manager's list, not a copy, which is how tests see what a spawner
  // wrote back.
  AiIdleBehaviour IdleOf(int type) const { return manager->Enemies[std::size_t(type)]->GetComponent<AiBrain>()->idleBehaviour; }
  // Copies made so far, by template name.
  std::map<std::string, int> Spawned() {
    std::map<std::string, int> count;
    engine.ForEachActive([&](GameObject& o) {
      const std::string suffix = "(Clone)";
      // The strict size comparison leaves out an object named just "(Clone)", which would
      // otherwise be counted under an empty name.
      if (o.name.size() > suffix.size() && o.name.ends_with(suffix))
        ++count[o.name.substr(0, o.name.size() - suffix.size())];
      return true;
    });
    return count;
  }
  // Keeps the last match, so the result is only meaningful when one copy exists. It is null when
  // nothing has spawned, hence the ASSERT_NE before callers dereference it.
  GameObject* OnlyCopy() {
    GameObject* found = nullptr;
    engine.ForEachActive([&](GameObject& o) {
      if (o.name.ends_with("(Clone)")) found = &o;
      return true;
    });
    return found;
  }
};

TEST(EnemySpawner, ASpawnTimeAboveFiftyBecomesThreeSeconds) {
  SpawnWorld world;
  EnemySpawner& spawner = world.Spawner([](EnemySpawner& s) {
    s.spawnTime = 60;
    s.isPistol = true;
  });
  // The two runs bracket the replaced time: nothing at 2.9 s, one copy at 3.1 s. The spawner
  // overwrites its own field too, so spawnTime reads 3 afterwards instead of 60.
  world.engine.RunFor(2.9);
  EXPECT_TRUE(world.Spawned().empty());
  world.engine.RunFor(0.2);
  EXPECT_EQ(world.Spawned(), (std::map<std::string, int>{{"Pistol", 1}}));
  EXPECT_FLOAT_EQ(spawner.spawnTime, 3);
  EXPECT_FALSE(spawner.gameObject().activeSelf()) << "a spawner switches itself off after its spawn";
}

// The bounds are inclusive. Equal bounds, as in {320, 320, 320}, mean the set health must come
// through unchanged.
struct HealthCase {
  float set;
  float low, high;
};

class SpawnHealth : public ::testing::TestWithParam<HealthCase> {};

TEST_P(SpawnHealth, HealthBelowTwoHundredIsReplacedByAWholeNumberFrom250To399) {
  const HealthCase c = GetParam();
  SpawnWorld world;
  EnemySpawner& spawner = world.Spawner([](EnemySpawner& s) { s.isAssault = true; });
  // Assigned after the object is switched on, since the callback cannot capture c; this works
  // because the spawner reads its health no earlier than the step below.
  spawner.health = c.set;
  world.engine.Step();
  ASSERT_NE(world.OnlyCopy(), nullptr);
  const float health = world.OnlyCopy()->GetComponent<AiHealth>()->health;
  EXPECT_GE(health, c.low);
  EXPECT_LE(health, c.high);
  // The bounds alone would accept 312.5; comparing with the floor demands a whole number.
  EXPECT_EQ(health, std::floor(health));
}

// 199.5 and 200 sit on either side of the threshold: the first is replaced by a random value, the
// second is kept.
INSTANTIATE_TEST_SUITE_P(Values, SpawnHealth,
                         ::testing::Values(HealthCase{150, 250, 399}, HealthCase{50, 250, 399},
                                           HealthCase{199.5f, 250, 399}, HealthCase{200, 200, 200},
                                           HealthCase{320, 320, 320}));

// Each row raises a flag together with ones that rank below it. Read together, the rows give the
// order Assault, Pistol, Shotgun, Boss, Rifle, Dog, Carton, and no flag gives no type.
TEST(EnemySpawner, TheFirstFlagInItsOrderChoosesTheType) {
  struct Flags {
    // The rows fill these by position, and rifle comes before boss here although Boss outranks
    // Rifle in the expected result.
    bool pistol, shotgun, assault, rifle, boss, dog, carton;
    std::optional<EnemySpawner::EnemyType> type;
  };
  const Flags cases[] = {
      {true, false, true, false, false, false, false, EnemySpawner::Assault},
      {true, true, false, false, false, false, false, EnemySpawner::Pistol},
      {false, true, false, false, true, false, false, EnemySpawner::Shotgun},
      {false, false, false, true, true, true, false, EnemySpawner::Boss},
      {false, false, false, true, false, true, true, EnemySpawner::Rifle},
      {false, false, false, false, false, true, true, EnemySpawner::Dog},
      {false, false, false, false, false, false, true, EnemySpawner::Carton},
      {false, false, false, false, false, false, false, std::nullopt},
  };
  // One spawner serves all rows without a world; every pass writes all seven flags, so nothing
  // carries over from the row before.
  EnemySpawner spawner;
  for (const Flags& f : cases) {
    spawner.isPistol = f.pistol;
    spawner.isShotgun = f.shotgun;
    spawner.isAssault = f.assault;
    spawner.isRifle = f.rifle;
    spawner.isBoss = f.boss;
    spawner.isDog = f.dog;
    spawner.isCarton = f.carton;
    EXPECT_EQ(spawner.FlaggedType(), f.type);
  }

  // The same precedence seen through a real spawn: Pistol and Assault together make one Assault
  // copy.
  SpawnWorld world;
  world.Spawner([](EnemySpawner& s) {
    s.isPistol = true;
    s.isAssault = true;
  });
  world.engine.Step();
  EXPECT_EQ(world.Spawned(), (std::map<std::string, int>{{"Assault", 1}}));
}

TEST(EnemySpawner, RandomSpawnersMakeOnlyPistolAndShotgunSoldiers) {
  SpawnWorld world;
  // Forty draws make it practically certain that both types turn up if they are drawn evenly; a
  // handful could miss one by chance.
  for (int i = 0; i < 40; ++i) world.Spawner([](EnemySpawner& s) { s.isRandom = true; });
  world.engine.Step();
  const auto spawned = world.Spawned();
  EXPECT_EQ(spawned.size(), 2u);
  EXPECT_GT(spawned.count("Pistol"), 0u);
  EXPECT_GT(spawned.count("Shotgun"), 0u);
  EXPECT_EQ(spawned.at("Pistol") + spawned.at("Shotgun"), 40);
  EXPECT_EQ(world.IdleOf(EnemySpawner::Pistol), AiIdleBehaviour::None) << "random spawners leave the idle as it is";
}

// The template is a live prototype: the idle behaviour written into it reaches every later copy.
TEST(EnemySpawner, TheIdleBehaviourIsWrittenIntoTheTemplateForLaterCopies) {
  SpawnWorld world;
  world.Spawner([](EnemySpawner& s) {
    s.isPistol = true;
    s.isPatrol = true;
  });
  world.Spawner([](EnemySpawner& s) {
    s.isShotgun = true;
    s.isSearch = false;
    s.isWander = true;
  });
  world.Spawner([](EnemySpawner& s) {
    s.isDog = true;
    s.isPatrol = true;
  });
  world.Spawner([](EnemySpawner& s) {
    s.isCarton = true;
    s.isWander = true;
  });
  world.engine.Step();
  EXPECT_EQ(world.IdleOf(EnemySpawner::Pistol), AiIdleBehaviour::Patrol);
  EXPECT_EQ(world.IdleOf(EnemySpawner::Shotgun), AiIdleBehaviour::Wander);
  EXPECT_EQ(world.IdleOf(EnemySpawner::Dog), AiIdleBehaviour::None) << "dog spawners leave the idle alone";
  EXPECT_EQ(world.IdleOf(EnemySpawner::Carton), AiIdleBehaviour::None);

  // Random spawners do not write an idle behaviour, so their copies show what the flagged spawners
  // left in the templates: Patrol for Pistol, Wander for Shotgun.
  for (int i = 0; i < 20; ++i) world.Spawner([](EnemySpawner& s) { s.isRandom = true; });
  world.engine.Step();
  world.engine.ForEachActive([](GameObject& o) {
    if (o.name == "Pistol(Clone)") {
      EXPECT_EQ(o.GetComponent<AiBrain>()->idleBehaviour, AiIdleBehaviour::Patrol);
    }
    if (o.name == "Shotgun(Clone)") {
      EXPECT_EQ(o.GetComponent<AiBrain>()->idleBehaviour, AiIdleBehaviour::Wander);
    }
    return true;
  });
}

TEST(EnemySpawner, KillBasedSpawnersSpawnOnceWhenTheKillsReachTheirThreshold) {
  SpawnWorld world;
  // Two spawners share the threshold, so the third kill has to release both; a single copy would
  // mean that one had used up the event for the other.
  for (int i = 0; i < 2; ++i)
    world.Spawner([](EnemySpawner& s) {
      s.isKillBaseEnabler = true;
      s.spawnAfterNoOfKills = 3;
      s.isRifle = true;
    });
  world.KillOne();
  world.KillOne();
  world.engine.StepFrames(3);
  EXPECT_TRUE(world.Spawned().empty());
  world.KillOne();
  world.engine.StepFrames(2);
  EXPECT_EQ(world.Spawned(), (std::map<std::string, int>{{"Rifle", 2}}));
  // A fourth kill takes the count past the threshold of 3 and must add nothing, which shows that
  // each spawner fires once.
  world.KillOne();
  world.engine.StepFrames(3);
  EXPECT_EQ(world.Spawned(), (std::map<std::string, int>{{"Rifle", 2}}));
}

TEST(EnemySpawner, ACartonKeepsItsOwnHealth) {
  SpawnWorld world;
  world.Spawner([](EnemySpawner& s) {
    s.isCarton = true;
    // 500 is above the 200 threshold, so a soldier would receive it; the copy still having the
    // template's 100 shows that cartons skip the health step altogether.
    s.health = 500;
  });
  world.engine.Step();
  ASSERT_NE(world.OnlyCopy(), nullptr);
  EXPECT_FLOAT_EQ(world.OnlyCopy()->GetComponent<AiHealth>()->health, 100);
}

}  // namespace
}  // namespace kestrel::testing
