#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "KitScene.h"
#include "platform/CapsuleCollider.h"
#include "platform/NavMeshAgent.h"
#include "platform/Physics.h"
#include "platform/kits/AiBrain.h"
#include "platform/kits/AiBullet.h"
#include "platform/kits/AiHealth.h"
#include "platform/kits/AiHitZone.h"
#include "platform/kits/AiKitHooks.h"
#include "platform/kits/CreatureDamage.h"
#include "platform/kits/SquadCaptain.h"
#include "platform/kits/SquadFollower.h"

namespace kestrel::testing {
namespace {

constexpr int kEnemyLayer = 14;

// A soldier standing at `position`, turned to `yaw` degrees: capsule on the enemies' layer,
// brain (fires from 10 m, no inaccuracy), health and a navigation agent.
GameObject& Soldier(Engine& e, const glm::vec3& position, float yaw, const std::string& name = "soldier") {
  GameObject& soldier = e.CreateObject(name);
  soldier.SetActive(false);
  soldier.SetLayer(kEnemyLayer);
  soldier.transform().SetPosition(position);
  soldier.transform().SetEulerAngles({0, yaw, 0});
  auto* capsule = soldier.AddComponent<CapsuleCollider>();
  capsule->center = {0, 1, 0};
  capsule->radius = 0.4f;
  capsule->height = 1.8f;
  auto* brain = soldier.AddComponent<AiBrain>();
  brain->fireRange = 10;
  brain->inaccuracy = 0;
  soldier.AddComponent<AiHealth>();
  soldier.AddComponent<NavMeshAgent>();
  soldier.SetActive(true);
  return soldier;
}

float Distance(const GameObject& a, const GameObject& b) {
  return glm::distance(a.transform().position(), b.transform().position());
}

TEST(AiBrain, SoldierInSightApproachesShootsAndHurtsThePlayer) {
  Engine engine;
  Floor(engine);
  GameObject& player = Player(engine, {0, 0, 0});
  GameObject& soldier = Soldier(engine, {0, 0, 25}, 180);  // facing the player
  int playerHits = 0;
  engine.Module<AiKitHooks>().playerHit = [&](GameObject& hurt) {
    EXPECT_EQ(&hurt, &player);
    ++playerHits;
  };
  auto& taker = *player.GetComponent<DamageTaker>();

  ASSERT_TRUE(StepUntil(engine, 20, [&] { return taker.hits > 0; }));
  EXPECT_TRUE(soldier.GetComponent<AiBrain>()->alerted());
  EXPECT_LE(Distance(soldier, player), 10.5f) << "it walked into firing range before shooting";
  EXPECT_FLOAT_EQ(taker.hitpoints, 500 - 10.f * float(taker.hits));
  EXPECT_EQ(playerHits, taker.hits);

  StepUntil(engine, 3, [] { return false; });
  EXPECT_GE(taker.hits, 3) << "it keeps shooting at its interval";
}

TEST(AiBrain, WallBetweenKeepsTheSoldierUnaware) {
  Engine engine;
  Floor(engine);
  GameObject& player = Player(engine, {0, 0, 0});
  StaticBox(engine, {0, 2, 12}, {20, 4, 1});
  GameObject& soldier = Soldier(engine, {0, 0, 25}, 180);
  const glm::vec3 start = soldier.transform().position();

  StepUntil(engine, 8, [] { return false; });
  EXPECT_FALSE(soldier.GetComponent<AiBrain>()->alerted());
  EXPECT_EQ(player.GetComponent<DamageTaker>()->hits, 0);
  EXPECT_LT(glm::distance(soldier.transform().position(), start), 0.1f);
}

TEST(AiHealth, DeathStepRunsOnceHoweverOftenTheDeadEnemyIsHit) {
  Engine engine;
  Floor(engine);
  GameObject& soldier = Soldier(engine, {0, 0, 5}, 0);
  auto& health = *soldier.GetComponent<AiHealth>();
  health.health = 30;
  health.bodyRemoveDelay = 2;
  std::vector<float> seenByHitHook;
  int deaths = 0;
  AiKitHooks& hooks = engine.Module<AiKitHooks>();
  hooks.hit = [&](AiHealth& h) { seenByHitHook.push_back(h.health); };
  hooks.death = [&](AiHealth& h) {
    ++deaths;
    EXPECT_FALSE(h.GetComponent<CapsuleCollider>()->enabled()) << "colliders go off first";
  };

  health.Damage(10);
  soldier.SendMessage("Damage", 15.f);
  EXPECT_EQ(deaths, 0);
  health.Damage(50);
  for (int i = 0; i < 4; ++i) soldier.SendMessage("Damage", 20.f);
  health.Die();

  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(seenByHitHook, (std::vector<float>{20, 5, -45}));
  EXPECT_TRUE(health.dead());
  EXPECT_FALSE(health.enabled());
  EXPECT_TRUE(soldier.GetComponent<AiBrain>()->dead());

  Ref<GameObject> body = &soldier;
  StepUntil(engine, 1.9, [] { return false; });
  EXPECT_TRUE(body);
  StepUntil(engine, 0.2, [] { return false; });
  EXPECT_FALSE(body) << "the body is removed a few seconds after the death";
}

TEST(SquadFollower, TakesTheCaptainsTargetAtOnce) {
  Engine engine;
  Floor(engine);
  GameObject& player = Player(engine, {0, 0, 0});
  GameObject& leader = Soldier(engine, {0, 0, 20}, 180, "leader");  // sees the player
  GameObject& member = Soldier(engine, {3, 0, 24}, 0, "member");    // looks away and stays so
  member.GetComponent<AiBrain>()->idleBehaviour = AiIdleBehaviour::None;
  auto* follower = member.AddComponent<SquadFollower>();
  leader.AddComponent<SquadCaptain>()->followers = {follower};

  auto* brain = member.GetComponent<AiBrain>();
  ASSERT_TRUE(StepUntil(engine, 1, [&] { return brain->alerted(); }));
  EXPECT_EQ(brain->target(), &player);
  EXPECT_EQ(follower->captain.get(), leader.GetComponent<SquadCaptain>());
}

// In a team match "bot…" objects are team B bots and "mate…" objects team A companions.
std::optional<TeamMember> TeamOf(const GameObject& o) {
  if (o.name.rfind("bot", 0) == 0) return TeamMember{1, 3};
  if (o.name.rfind("mate", 0) == 0) return TeamMember{0, 2};
  return std::nullopt;
}

struct AttributionCase {
  const char* victim;
  int killByTeamID;
  int killPerson;
  bool logsNoTeam;
};

class HitZoneAttribution : public ::testing::TestWithParam<AttributionCase> {};

TEST_P(HitZoneAttribution, RecordsTheShooterAndTheVictimsSide) {
  Engine engine;
  engine.Module<AiKitHooks>().teamMember = TeamOf;
  GameObject& victim = engine.CreateObject(GetParam().victim);
  auto* health = victim.AddComponent<AiHealth>();
  health->killByTeamID = health->killPerson = -1;
  GameObject& arm = engine.CreateObject("arm");
  arm.SetParent(&victim);
  arm.AddComponent<AiHitZone>();

  arm.SendMessage("RecordhitByEnemyID", 7);
  EXPECT_EQ(health->hitBy, 7);
  EXPECT_EQ(health->killByTeamID, GetParam().killByTeamID);
  EXPECT_EQ(health->killPerson, GetParam().killPerson);
  EXPECT_EQ(engine.log().Contains("non Of"), GetParam().logsNoTeam);
  EXPECT_TRUE(engine.log().Contains("hit Recorded : 7"));
}

INSTANTIATE_TEST_SUITE_P(Sides, HitZoneAttribution,
                         ::testing::Values(AttributionCase{"bot", 0, 3, false}, AttributionCase{"mate", 1, 2, false},
                                           AttributionCase{"soldier", -1, -1, true}));

struct BulletCase {
  const char* name;
  std::optional<int> shooterTeam;
  const char* struck;  // "player", or the name of a soldier
  bool playerHurt;
  bool soldierHurt;
};

class BulletStrike : public ::testing::TestWithParam<BulletCase> {};

TEST_P(BulletStrike, HurtsOnlyTheOtherSide) {
  Engine engine;
  engine.Module<AiKitHooks>().teamMember = TeamOf;
  GameObject& shooter = engine.CreateObject("shooter");
  const bool atPlayer = std::string(GetParam().struck) == "player";
  GameObject& player = Player(engine, {0, 0, atPlayer ? 5.f : -50.f});
  GameObject& soldier = Soldier(engine, {0, 0, atPlayer ? -50.f : 5.f}, 0, GetParam().struck);
  Physics::SyncTransforms();

  GameObject& shot = engine.CreateObject("bullet");
  shot.transform().SetPosition({0, 1, 0});
  auto* bullet = shot.AddComponent<AiBullet>();
  bullet->shooterID = 4;
  bullet->Launch(shooter, {0, 0, 1}, GetParam().shooterTeam);
  Ref<GameObject> alive = &shot;
  StepUntil(engine, 1, [&] { return !alive; });

  EXPECT_FALSE(alive) << "the bullet stops at what it strikes";
  EXPECT_EQ(player.GetComponent<DamageTaker>()->hits > 0, GetParam().playerHurt);
  auto* health = soldier.GetComponent<AiHealth>();
  EXPECT_EQ(health->health < 100, GetParam().soldierHurt);
  EXPECT_EQ(health->hitBy, GetParam().soldierHurt ? 4 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, BulletStrike,
    ::testing::Values(BulletCase{"StoryShotAtPlayer", std::nullopt, "player", true, false},
                      BulletCase{"BotShotAtPlayer", 1, "player", true, false},
                      BulletCase{"CompanionShotAtPlayer", 0, "player", false, false},
                      BulletCase{"StoryShotAtSoldier", std::nullopt, "soldier", false, false},
                      BulletCase{"BotShotAtCompanion", 1, "mate", false, true},
                      BulletCase{"BotShotAtBot", 1, "bot", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CreatureDamage, DogBitesThePlayerAndDiesOnce) {
  Engine engine;
  Floor(engine);
  GameObject& player = Player(engine, {0, 0, 0});
  GameObject& remains = engine.CreateObject("remains");
  GameObject& dog = engine.CreateObject("dog");
  dog.SetActive(false);
  dog.transform().SetPosition({0, 0, 8});
  auto* creature = dog.AddComponent<CreatureDamage>();
  creature->_dogdeath = &remains;
  dog.AddComponent<NavMeshAgent>();
  dog.SetActive(true);
  int deaths = 0;
  engine.Module<AiKitHooks>().creatureDeath = [&](CreatureDamage&) { ++deaths; };

  auto& taker = *player.GetComponent<DamageTaker>();
  ASSERT_TRUE(StepUntil(engine, 10, [&] { return taker.hits > 0; }));
  EXPECT_FLOAT_EQ(taker.hitpoints, 490);

  Ref<GameObject> alive = &dog;
  for (int i = 0; i < 5; ++i) dog.SendMessage("Damage", 40.f);
  engine.Step();
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(alive);
  EXPECT_EQ(engine.FindObjectsOfType<CreatureDamage>().size(), 0u);
  EXPECT_NE(engine.Find("remains(Clone)"), nullptr);
}

}  // namespace
}  // namespace kestrel::testing
