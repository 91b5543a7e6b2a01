/*
 * Damages soldiers and dogs until they die and checks what the mission makes of it. The tests
 * never tell the manager about a kill: they call the kit's damage methods or its headshot hook,
 * then read the manager's totals, the stored preferences, the HUD pieces and the list of played
 * clips. Each test body builds its own MissionWorld first, because that creates the manager which
 * does the counting. The wrapper tests add a fuller soldier and step the engine clock to check
 * timed effects.
 */
#include "mission/MissionHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MissionWorld.h"
#include "mission/EnemyWrapperScript.h"
#include "mission/GameManagerScript.h"
#include "platform/BoxCollider.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/PlayerPrefs.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/kits/AiHealth.h"
#include "platform/kits/CreatureDamage.h"
#include "platform/kits/WeaponKitHooks.h"

namespace kestrel::testing {
namespace {

// Any layer but 0 would do: the death test expects layer 0 afterwards, which proves a change only
// if the soldier started elsewhere.
constexpr int kEnemyLayer = 14;

// Health 30 drops to 20 on the first hit, so nothing counts yet, and the next 25 kills. The later
// calls cover the ways a dead enemy could be counted again: a hit in the same frame, a hit after a
// step, and a direct Die().
TEST(MissionHooks, AnEnemyIsCountedOnceHoweverOftenItIsHit) {
  MissionWorld world;
  AiHealth& enemy = world.Soldier(30);
  enemy.Damage(10);
  EXPECT_EQ(world.manager->totalKilledEnemies, 0);
  enemy.Damage(25);
  enemy.Damage(25);
  world.engine.Step();
  enemy.Damage(100);
  enemy.Die();
  EXPECT_EQ(world.manager->totalKilledEnemies, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerKills"), 1);
  EXPECT_TRUE(enemy.isOnceKill);
  EXPECT_EQ(world.counter->text(), "1/10");
}

// The lifetime total counts every headshot the weapon reports; the mission's own count is the
// manager's, story only.
TEST(MissionHooks, EveryReportedHeadshotRaisesTheStoredTotal) {
  // The stored total is expected to be 1 in both passes, so each new world must start with empty
  // preferences.
  for (int mode : {0, 1}) {
    MissionWorld world({.mode = mode});
    WeaponKitHooks::Get().headshot();
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerHeadshots"), 1) << "mode " << mode;
    EXPECT_EQ(world.manager->totalHeadshot, mode == 0 ? 1 : 0) << "mode " << mode;
  }
}

struct CueCase {
  int mode;
  std::vector<std::string> cues;  // after kills 1, 2, 3, 4
};

class KillCue : public ::testing::TestWithParam<CueCase> {};

// Kills 1 and 3 are odd and give "die" in story mode, while 2 and 4 are even and give "soloKill".
TEST_P(KillCue, StoryKillsAlternateTheSoloCueOtherModesPlayTheDieCue) {
  MissionWorld world({.mode = GetParam().mode});
  std::vector<std::string> cues;
  for (int kill = 0; kill < 4; ++kill) {
    world.KillOne();
    // Read straight after the kill with no engine step between, so a clip that starts later cannot
    // take the last place.
    cues.push_back(world.Heard().back());
  }
  EXPECT_EQ(cues, GetParam().cues);
}

INSTANTIATE_TEST_SUITE_P(Modes, KillCue,
                         ::testing::Values(CueCase{0, {"die", "soloKill", "die", "soloKill"}},
                                           CueCase{1, {"die", "die", "die", "die"}},
                                           CueCase{2, {"die", "die", "die", "die"}}),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

TEST(MissionHooks, TheDogsDeathCountsWithoutARadioCallAndCheersOnEvenKills) {
  MissionWorld world({.enemies = 10});
  world.engine.RunFor(8);  // past the mission-start call
  // Health 20 against hits of 30 means the first hit is fatal.
  auto dog = [&world](const glm::vec3& at) -> CreatureDamage& {
    GameObject& object = world.engine.CreateObject("dog");
    object.transform().SetPosition(at);
    auto* dog = object.AddComponent<CreatureDamage>();
    dog->health = 20;
    return *dog;
  };
  world.KillOne();
  // Taken after the soldier's kill, so the checks below count only the clips that the dogs add.
  const std::size_t heard = world.Heard().size();
  dog({3, 0, 4}).Damage(30);  // the second kill leaves 8: no call for a dog
  EXPECT_EQ(world.manager->totalKilledEnemies, 2);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerKills"), 2);
  EXPECT_EQ(world.Heard().size(), heard + 1);
  EXPECT_EQ(world.Heard().back(), "soloKill");
  world.engine.RunFor(1.6);
  EXPECT_FALSE(world.radio->activeSelf());

  world.pickUp->SetActive(false);
  CreatureDamage& odd = dog({-1, 0, 6});
  // The second hit lands on a dog that is already dead; the total must go from 2 to 3 and no
  // further.
  odd.Damage(30);
  odd.Damage(30);
  EXPECT_EQ(world.manager->totalKilledEnemies, 3);
  EXPECT_EQ(world.Heard().size(), heard + 1) << "an odd dog kill plays nothing";
  // The pick-up holder has moved to the place where this dog died.
  EXPECT_EQ(world.pickHolder->transform().position(), glm::vec3(-1, 0, 6));
}

// A soldier with the wrapper: health bar canvas, a gun with a rigid body in its hands, the body
// root, and the points where the coin burst and the death effect appear.
struct WrappedSoldier {
  WrappedSoldier(MissionWorld& world, float health) {
    Engine& e = world.engine;
    GameObject& root = e.CreateObject("soldier");
    // Kept inactive while it is put together, so that the wrapper has all the fields set below by
    // the time the soldier is switched on.
    root.SetActive(false);
    // Must come before the Child calls, which copy the parent's layer at the moment they run.
    root.SetLayer(kEnemyLayer);
    root.transform().SetPosition({5, 0, 5});
    this->health = root.AddComponent<AiHealth>();
    this->health->health = health;
    // Gives the death test its timing: the body goes one second after death.
    this->health->bodyRemoveDelay = 1;
    wrapper = root.AddComponent<EnemyWrapperScript>();
    body = &Child(e, root, "Body");
    Child(e, *body, "Head");
    gun = &Child(e, root, "Gun");
    gun->AddComponent<BoxCollider>();
    gun->AddComponent<Rigidbody>()->SetIsKinematic(true);
    canvas = &Child(e, root, "HBCanvas");
    canvas->AddComponent<Canvas>();
    canvas->SetActive(false);
    bar = Child(e, *canvas, "Bar").AddComponent<Image>();
    // The templates sit under an inactive parent, so they are not active in the scene themselves;
    // only their clones can be.
    GameObject& store = e.CreateObject("Templates");
    store.SetActive(false);
    wrapper->coinExplosion = &Child(e, store, "Coins");
    wrapper->EffectExplosion = {&Child(e, store, "Blast"), &Child(e, store, "Smoke")};
    wrapper->coinSpawnPoint = &Child(e, root, "CoinPoint").transform();
    wrapper->effectSpawnPoint = &Child(e, root, "EffectPoint").transform();
    wrapper->HBCanvas = canvas;
    wrapper->hBar = bar;
    wrapper->enemyWeapon = gun;
    wrapper->Enemy = body;
    root.SetActive(true);
  }
  static GameObject& Child(Engine& e, GameObject& parent, const std::string& name) {
    GameObject& child = e.CreateObject(name);
    child.SetParent(&parent);
    child.SetLayer(parent.layer());
    return child;
  }

  AiHealth* health = nullptr;
  EnemyWrapperScript* wrapper = nullptr;
  GameObject* body = nullptr;
  GameObject* gun = nullptr;
  GameObject* canvas = nullptr;
  Image* bar = nullptr;
};

TEST(EnemyWrapperScript, ABurstOfHitsShowsTheBarOnceAndItHidesTwoSecondsAfterTheFirst) {
  MissionWorld world;
  WrappedSoldier soldier(world, 300);
  world.engine.RunFor(1.6);  // full health recorded: 300
  int shown = 0;
  bool was = false;
  // Counts changes from hidden to shown, not frames on screen, so a bar that stays up through all
  // three hits counts once.
  auto watch = [&] {
    if (soldier.canvas->activeSelf() && !was) ++shown;
    was = soldier.canvas->activeSelf();
  };
  const double firstHit = world.engine.clock().time;
  for (int hit = 0; hit < 3; ++hit) {
    soldier.health->Damage(30);
    watch();
    world.engine.RunFor(0.3);
    watch();
  }
  world.engine.Step();
  // Three hits of 30 leave 210 of 300, which is 0.7.
  EXPECT_FLOAT_EQ(soldier.bar->fillAmount(), 0.7f);
  while (world.engine.clock().time < firstHit + 1.95) world.engine.Step();
  EXPECT_TRUE(soldier.canvas->activeSelf());
  while (world.engine.clock().time < firstHit + 2.05) world.engine.Step();
  // The hits fall at about 0, 0.3 and 0.6 seconds. If a later hit restarted the two seconds, the
  // bar would still be up here, until about 2.6.
  EXPECT_FALSE(soldier.canvas->activeSelf());
  EXPECT_EQ(shown, 1);
}

TEST(EnemyWrapperScript, TheDeadSoldiersGunFallsLiesThreeSecondsAndTheBodyLeavesItsEffects) {
  MissionWorld world;
  WrappedSoldier soldier(world, 50);
  // The Ref turns false once the object is destroyed, so it can be tested at the end, when the
  // plain pointer in the soldier would dangle.
  Ref<GameObject> gun = soldier.gun;
  soldier.health->Damage(80);
  EXPECT_FALSE(soldier.canvas->activeSelf());
  // The gun has to leave the soldier's hierarchy at death, or it would be removed together with
  // the body a second later.
  EXPECT_EQ(gun->parent(), nullptr);
  EXPECT_FALSE(gun->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_EQ(gun->layer(), 0);
  EXPECT_EQ(soldier.body->layer(), 0);
  EXPECT_EQ(soldier.body->children().front()->layer(), 0);

  world.engine.RunFor(1.1);  // the kit removes the body
  int coins = 0, effects = 0;
  world.engine.ForEachActive([&](GameObject& o) {
    if (o.name == "Coins(Clone)") ++coins;
    if (o.name == "Blast(Clone)" || o.name == "Smoke(Clone)") ++effects;
    return true;
  });
  EXPECT_EQ(coins, 1);
  // Two effect templates are set, Blast and Smoke, but one death shows only one of them.
  EXPECT_EQ(effects, 1);
  EXPECT_TRUE(gun);
  // Brings the time since death to about 3.1 seconds, just past the gun's three.
  world.engine.RunFor(2);
  EXPECT_FALSE(gun);
}

}  // namespace
}  // namespace kestrel::testing
