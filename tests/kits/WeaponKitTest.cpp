/*
 * Drives the weapon kit through engine steps: a test builds a player, puts targets ahead of the
 * camera, presses the virtual fire button or turns on auto fire, then reads health, rounds and
 * recorded hook calls. The WeaponKit fixture owns the engine and the counters the hooks write to.
 * SetUp installs the hooks first; a test then calls BuildPlayer, which must come before weapon(),
 * Active() or firer are used. Targets can follow at any point, as long as their colliders are
 * synced before the shot.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KitScene.h"
#include "platform/BoxCollider.h"
#include "platform/Physics.h"
#include "platform/PlayerPrefs.h"
#include "platform/TouchInput.h"
#include "platform/kits/AiHealth.h"
#include "platform/kits/AiHitZone.h"
#include "platform/kits/BodyTurnController.h"
#include "platform/kits/LookController.h"
#include "platform/kits/WeaponFirer.h"
#include "platform/kits/WeaponInventory.h"
#include "platform/kits/WeaponKitHooks.h"
#include "platform/kits/WeaponStats.h"

namespace kestrel::testing {
namespace {

// A player at the origin looking down +z from a camera 1.5 up, with three weapons
// (20 damage, 0.1 s apart, no spread, 30 rounds), and the weapon hooks recorded.
class WeaponKit : public ::testing::Test {
 protected:
  // The hooks capture the fixture and write straight into its members, so a test reads the results
  // without asking the kit. isGamePaused is a query: it reads `paused` at each call, which lets a
  // test flip the flag in mid-run.
  void SetUp() override {
    WeaponKitHooks& hooks = engine.Module<WeaponKitHooks>();
    hooks.isGamePaused = [this] { return paused; };
    hooks.aimOnEnemy = [this](bool on) { aims.push_back(on); };
    hooks.floatingDamage = [this](GameObject& o, int id) { floating.emplace_back(o.name, id); };
    hooks.headshot = [this] { ++headshots; };
    hooks.destructibleHit = [this](GameObject&) { ++destructibleHits; };
    hooks.tutorialHit = [this](GameObject&) { ++tutorialHits; };
    hooks.reload = [this] { ++reloads; };
  }

  void BuildPlayer(const std::string& selectionKey = "") {
    player = &engine.CreateObject("player");
    // The player stays inactive until its camera, weapons and selection key are set. Activating it
    // at the end is what applies the stored index: the inventory tests read the selection straight
    // after this method, without a step.
    player->SetActive(false);
    player->SetTag("Player");
    GameObject& camera = engine.CreateObject("camera");
    camera.SetParent(player);
    camera.transform().localPosition = {0, 1.5f, 0};
    inventory = player->AddComponent<WeaponInventory>();
    inventory->selectionKey = selectionKey;
    for (int i = 0; i < 3; ++i) {
      GameObject& weapon = engine.CreateObject("weapon" + std::to_string(i));
      weapon.SetParent(player);
      auto* stats = weapon.AddComponent<WeaponStats>();
      stats->fireInterval = 0.1f;
      stats->spread = 0;
      inventory->weapons.emplace_back(&weapon);
    }
    firer = player->AddComponent<WeaponFirer>();
    firer->viewCamera = &camera.transform();
    player->SetActive(true);
  }

  // A body straight ahead at distance z: health `health`, a hit zone with `multiplier`.
  GameObject& Enemy(float z, float multiplier = 1, const std::string& tag = "Untagged", float health = 1e6f) {
    GameObject& body = StaticBox(engine, {0, 1.5f, z}, {1, 1, 1}, tag);
    body.name = "enemy";
    body.AddComponent<AiHealth>()->health = health;
    body.AddComponent<AiHitZone>()->multiplier = multiplier;
    // Hands the new body's pose to the physics world, so that a shot in the very next step can
    // strike it.
    Physics::SyncTransforms();
    return body;
  }

  // The predicate never holds, so StepUntil runs the whole time and its false result means nothing
  // here. The button is released at the end, which makes two calls in a row two separate presses.
  void HoldFire(double seconds) {
    TouchInput::PressButton("Fire1");
    StepUntil(engine, seconds, [] { return false; });
    TouchInput::ReleaseButton("Fire1");
  }

  // Valid only after BuildPlayer, since the inventory pointer is null until then. The index is not
  // checked and must be 0 to 2.
  WeaponStats& weapon(int i) { return *inventory->weapons[std::size_t(i)]->GetComponent<WeaponStats>(); }
  bool Active(int i) { return inventory->weapons[std::size_t(i)]->activeSelf(); }

  Engine engine;
  GameObject* player = nullptr;
  WeaponInventory* inventory = nullptr;
  WeaponFirer* firer = nullptr;
  bool paused = false;
  std::vector<bool> aims;
  std::vector<std::pair<std::string, int>> floating;
  int headshots = 0, destructibleHits = 0, tutorialHits = 0, reloads = 0;
};

TEST_F(WeaponKit, InventorySelectsTheStoredIndexSwitchesAndHides) {
  // Stored before the player is built, because the index is read while the player is being
  // activated.
  PlayerPrefs::SetInt("EquipedWeaponID", 2);
  BuildPlayer("EquipedWeaponID");
  EXPECT_EQ(inventory->currentIndex(), 2);
  EXPECT_TRUE(Active(2));
  EXPECT_FALSE(Active(0) || Active(1));

  inventory->SwitchWeapon(0);
  EXPECT_EQ(inventory->currentIndex(), 0);
  EXPECT_TRUE(Active(0));
  EXPECT_FALSE(Active(1) || Active(2));

  inventory->SwitchWeapon(7);  // no such weapon: logged, nothing changes
  EXPECT_EQ(inventory->currentIndex(), 0);
  EXPECT_TRUE(engine.log().Contains("no weapon at inventory index 7"));

  inventory->hideweapons = true;
  // Hiding is a plain field, so it takes a step before the weapon objects follow it.
  engine.Step();
  EXPECT_FALSE(Active(0) || Active(1) || Active(2));
  Enemy(10);
  // At 0.1 s between shots a visible weapon would have used up about three rounds in this time.
  HoldFire(0.3);
  EXPECT_EQ(weapon(0).rounds(), 30) << "a hidden weapon does not fire";

  inventory->hideweapons = false;
  engine.Step();
  EXPECT_TRUE(Active(0));
}

TEST_F(WeaponKit, UnknownStoredIndexKeepsTheFirstWeapon) {
  PlayerPrefs::SetInt("EquipedWeaponID", 31);
  BuildPlayer("EquipedWeaponID");
  EXPECT_EQ(inventory->currentIndex(), 0);
  EXPECT_TRUE(Active(0));
  EXPECT_TRUE(engine.log().Contains("no weapon at inventory index 31; keeping the first"));
}

struct ZoneCase {
  float multiplier;
  float damage;
};

class ZoneMultiplier : public WeaponKit, public ::testing::WithParamInterface<ZoneCase> {};

// The damage is 20 times the multiplier, for example 20 * 2.5 = 50. Near 1e6 neighbouring floats
// lie 0.0625 apart, so the comparison's tolerance of four such steps, 0.25, still catches a wrong
// multiplier. The number 0 beside the name marks an ordinary hit; a headshot reports 1.
TEST_P(ZoneMultiplier, ScalesTheWeaponDamageAndShowsAHitNumber) {
  BuildPlayer();
  GameObject& enemy = Enemy(10, GetParam().multiplier);
  TouchInput::PressButton("Fire1");
  engine.Step();  // one shot: the next is 0.1 s away
  EXPECT_FLOAT_EQ(enemy.GetComponent<AiHealth>()->health, 1e6f - GetParam().damage);
  EXPECT_EQ(floating, (std::vector<std::pair<std::string, int>>{{"enemy", 0}}));
  EXPECT_EQ(weapon(0).rounds(), 29);
}

INSTANTIATE_TEST_SUITE_P(Zones, ZoneMultiplier,
                         ::testing::Values(ZoneCase{1, 20}, ZoneCase{2.5f, 50}, ZoneCase{0.5f, 10}));

// The first head hit costs 1000 and sets the latch; while it is set, further head hits do the
// plain 20 and report 0. With 14 shots that leaves 1e6 - 1000 - 13 * 20 = 998740.
TEST_F(WeaponKit, HeadshotLatchCountsAtMostOneHeadshotPerSecondAndAHalf) {
  BuildPlayer();
  GameObject& head = Enemy(10, 1, "Headshot");
  AiHealth& health = *head.GetComponent<AiHealth>();

  HoldFire(1.4);  // 14 shots
  EXPECT_EQ(headshots, 1);
  // Asserted rather than expected, because the next lines index the vector.
  ASSERT_GE(floating.size(), 2u);
  EXPECT_EQ(floating[0], (std::pair<std::string, int>{"enemy", 1}));
  EXPECT_EQ(floating[1].second, 0);
  // Taken from the rounds used, so that the sum holds even if frame timing gives one shot more or
  // less.
  const int shots = 30 - weapon(0).rounds();
  EXPECT_FLOAT_EQ(health.health, 1e6f - 1000 - 20 * float(shots - 1));

  // The two holds add up to 2 s and about 20 shots, so the magazine of 30 does not run out and no
  // reload gets in the way.
  HoldFire(0.6);  // the latch has cleared after 1.5 s: the next head hit counts again
  EXPECT_EQ(headshots, 2);
}

struct TagCase {
  const char* tag;
  int destructible;
  int tutorial;
};

class TaggedHit : public WeaponKit, public ::testing::WithParamInterface<TagCase> {};

// The target is a bare box without a hit zone or health, so the tag alone decides which hook is
// called. One step fires one bullet, hence the counts of 0 or 1. The box does not come from Enemy
// and needs its own sync.
TEST_P(TaggedHit, CallsItsHookOncePerBullet) {
  BuildPlayer();
  StaticBox(engine, {0, 1.5f, 10}, {1, 1, 1}, GetParam().tag);
  Physics::SyncTransforms();
  TouchInput::PressButton("Fire1");
  engine.Step();
  EXPECT_EQ(destructibleHits, GetParam().destructible);
  EXPECT_EQ(tutorialHits, GetParam().tutorial);
}

INSTANTIATE_TEST_SUITE_P(Tags, TaggedHit,
                         ::testing::Values(TagCase{"Barrel", 1, 0}, TagCase{"Carton", 1, 0}, TagCase{"car", 1, 0},
                                           TagCase{"DemoEnemy", 0, 1}, TagCase{"Untagged", 0, 0}));

TEST_F(WeaponKit, AutoFireShootsOnlyWhileTheAimIsOnAnEnemy) {
  BuildPlayer();
  firer->autoFire = true;
  // The wall has a collider but no hit zone, so the aim meets something that is not an enemy. The
  // hook must still have been called, with false, which is why `aims` is checked for being
  // non-empty first.
  GameObject& wall = StaticBox(engine, {0, 1.5f, 10}, {4, 4, 1});
  Physics::SyncTransforms();
  StepUntil(engine, 0.5, [] { return false; });
  EXPECT_EQ(weapon(0).rounds(), 30);
  EXPECT_FALSE(aims.empty());
  EXPECT_FALSE(aims.back());

  // The wall has to go before the enemy comes: both are centred at z = 10 and one unit deep, so
  // their front faces would lie together at z = 9.5.
  engine.Destroy(&wall);
  engine.Step();
  GameObject& enemy = Enemy(10);
  StepUntil(engine, 0.5, [] { return false; });
  EXPECT_TRUE(aims.back());
  EXPECT_LT(weapon(0).rounds(), 30);
  EXPECT_LT(enemy.GetComponent<AiHealth>()->health, 1e6f);
}

// Each input is live during the pause: auto fire with an enemy in view, the held button and both
// mouse axes. The aim hook must stay silent too, not merely report false.
TEST_F(WeaponKit, NothingShootsOrTurnsWhilePaused) {
  BuildPlayer();
  firer->autoFire = true;
  auto* body = player->AddComponent<BodyTurnController>();
  auto* look = player->FindChild("camera")->AddComponent<LookController>();
  GameObject& enemy = Enemy(10);
  paused = true;
  TouchInput::SetAxis("Mouse X", 1);
  TouchInput::SetAxis("Mouse Y", 1);
  HoldFire(0.5);
  EXPECT_EQ(weapon(0).rounds(), 30);
  EXPECT_FLOAT_EQ(enemy.GetComponent<AiHealth>()->health, 1e6f);
  EXPECT_TRUE(aims.empty());
  EXPECT_NEAR(player->transform().eulerAngles().y, 0, 1e-3);
  EXPECT_FLOAT_EQ(look->pitch(), 0);

  paused = false;
  // One step after the pause is enough to show every input working again. The button is already
  // released, so the single shot comes from auto fire. The axes still read 1, so yaw moves by one
  // normalSensitivity and pitch by one sensitivity, upwards being negative.
  engine.Step();
  EXPECT_EQ(weapon(0).rounds(), 29);
  EXPECT_NEAR(player->transform().eulerAngles().y, body->normalSensitivity, 1e-3);
  EXPECT_FLOAT_EQ(look->pitch(), -look->sensitivity);
}

TEST_F(WeaponKit, EmptyMagazineReloadsThenFiresAgain) {
  BuildPlayer();
  weapon(0).magazine = 3;
  weapon(0).reloadTime = 0.5f;
  Enemy(10);
  // Shots fall at about 0, 0.1 and 0.2 s, and 0.2 + 0.5 gives the end of the reload. The rounds
  // stay at 0 until then; they do not fill up gradually.
  HoldFire(0.45);  // three shots empty it; the reload takes until about 0.7 s
  EXPECT_EQ(weapon(0).rounds(), 0);
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(firer->reloading());
  // This runs to about 0.8 s, leaving time for one shot from the new magazine: 3 - 1 = 2.
  HoldFire(0.35);
  EXPECT_FALSE(firer->reloading());
  EXPECT_EQ(weapon(0).rounds(), 2);
}

TEST_F(WeaponKit, RecoilKicksTheViewUpAndSettles) {
  BuildPlayer();
  auto* look = player->FindChild("camera")->AddComponent<LookController>();
  // The kick is sent by message name and changes the pitch at once, before any step: 30 / 3 = 10,
  // times recoilScale, negative for up. The view then returns to exactly 0 within a second.
  player->FindChild("camera")->SendMessage("dorecoil", 30.f / 3);
  EXPECT_FLOAT_EQ(look->pitch(), -10 * look->recoilScale);
  StepUntil(engine, 1, [] { return false; });
  EXPECT_FLOAT_EQ(look->pitch(), 0);
}

}  // namespace
}  // namespace kestrel::testing

namespace kestrel::testing {
namespace {

// A shotgun's pellets each strike with the full damage; a launcher's shot also hurts every other
// body round the point struck, once each, and none beyond its radius.
TEST_F(WeaponKit, PelletsAndSplash) {
  BuildPlayer();
  WeaponStats& gun = weapon(0);
  gun.damage = 10;
  gun.automatic = false;
  gun.pellets = 8;
  GameObject& front = Enemy(10);
  // With automatic off a shot needs a fresh press, so the release gets a step of its own before
  // the button can go down again.
  auto fireOnce = [&] {
    TouchInput::PressButton("Fire1");
    engine.Step();
    TouchInput::ReleaseButton("Fire1");
    engine.Step();
  };
  fireOnce();
  // Eight pellets at 10 each make 80.
  EXPECT_FLOAT_EQ(front.GetComponent<AiHealth>()->health, 1e6f - 80);

  gun.pellets = 1;
  gun.splashRadius = 3;
  // The arm has a hit zone but no health of its own, so its damage can only count against the
  // parent. If each collider were charged, the near body would end at 980 instead of 990.
  auto body = [&](float x, const char* name) -> AiHealth& {
    GameObject& b = StaticBox(engine, {x, 1.5f, 10}, {1, 1, 1});
    b.name = name;
    b.AddComponent<AiHitZone>();
    auto* health = b.AddComponent<AiHealth>();
    health->health = 1000;
    // A second collider of the same body inside the radius.
    GameObject& arm = StaticBox(engine, {x, 2.4f, 10}, {0.3f, 0.3f, 0.3f});
    arm.SetParent(&b);
    arm.AddComponent<AiHitZone>();
    return *health;
  };
  // The shot lands at about x = 0. The near body's closest face is at 2 - 0.5 = 1.5, inside the
  // radius of 3; the far one's is at 6 - 0.5 = 5.5, outside it.
  AiHealth& near = body(2, "near");
  AiHealth& far = body(6, "far");
  Physics::SyncTransforms();
  // Lets the 0.1 s fire interval pass, so the next press is sure to fire.
  engine.Step(0.5);
  fireOnce();
  // 80 from the pellets plus 10 from this shot. Splash added on top of the direct hit would have
  // made it 100.
  EXPECT_FLOAT_EQ(front.GetComponent<AiHealth>()->health, 1e6f - 90) << "the body struck, once";
  EXPECT_FLOAT_EQ(near.health, 990) << "inside the radius, once for all its colliders";
  EXPECT_FLOAT_EQ(far.health, 1000);
}

}  // namespace
}  // namespace kestrel::testing
