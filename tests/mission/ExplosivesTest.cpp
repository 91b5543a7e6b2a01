// Barrels, cars and cartons under the player's bullets, the carton surprises and the blast.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MissionWorld.h"
#include "mission/BarrelExplotionHandlerScript.h"
#include "mission/CarExplotionHandler.h"
#include "mission/CartonExplosion.h"
#include "mission/GameManagerScript.h"
#include "mission/explosionForce.h"
#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/PlayerPrefs.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Text.h"
#include "platform/kits/AiHealth.h"
#include "platform/kits/AiHitZone.h"
#include "platform/kits/WeaponKitHooks.h"

namespace kestrel::testing {
namespace {

// Active objects whose name starts with `name`.
int Count(Engine& engine, const std::string& name) {
  int n = 0;
  engine.ForEachActive([&](GameObject& o) {
    // The match is on the full name with "(Clone)" added, so a prototype never counts itself:
    // "Blast" adds nothing, "Blast(Clone)" adds one.
    if (o.name == name + "(Clone)") ++n;
    return true;
  });
  return n;
}

// The prototype stays active but is parked 50 units below the origin, out of the way of the
// objects under test. Being active, it gives copies that Count can see.
GameObject& Prototype(Engine& engine, const std::string& name) {
  GameObject& o = engine.CreateObject(name);
  o.transform().SetPosition({0, -50, 0});
  return o;
}

// Hits come through the weapon kit's bullets, by the struck collider's tag, once per hit. The
// third breaks the object; a broken one is not broken again.
TEST(Destructibles, TheThirdHitBreaksABarrelOrACarAndLaterHitsDoNothing) {
  for (const char* tag : {"Barrel", "car"}) {
    MissionWorld world;
    GameObject& blast = Prototype(world.engine, "Blast");
    GameObject& object = world.engine.CreateObject(tag);
    object.SetTag(tag);
    object.AddComponent<BoxCollider>();
    GameObject& wreck = world.engine.CreateObject("Wreck");
    // The wreck starts off and the parts start on, the reverse of what a broken car must show, so
    // both checks at the end prove a change.
    wreck.SetActive(false);
    GameObject& parts = world.engine.CreateObject("Parts");
    // Points at the health field of whichever component is added below, so one set of checks
    // serves both kinds. The component belongs to the world, so the pointer is good only within
    // this pass of the loop.
    float* health = nullptr;
    if (std::string(tag) == "Barrel") {
      auto* barrel = object.AddComponent<BarrelExplotionHandlerScript>();
      barrel->explosion = &blast;
      health = &barrel->health;
    } else {
      auto* car = object.AddComponent<CarExplotionHandler>();
      car->explosion = &blast;
      car->Destroycar = &wreck;
      car->currentcarparts = {&parts};
      health = &car->health;
    }
    const auto hit = [&] { WeaponKitHooks::Get().destructibleHit(object); };
    hit();
    hit();
    // Two hits leave 10 health and no blast, so the break belongs to the third hit and not to an
    // earlier one.
    EXPECT_EQ(*health, 10) << tag;
    EXPECT_EQ(Count(world.engine, "Blast"), 0) << tag;
    hit();
    EXPECT_EQ(Count(world.engine, "Blast"), 1) << tag;
    // The object is already broken here; the blast count staying at 1 shows that further hits do
    // not set off a second one.
    hit();
    hit();
    EXPECT_EQ(Count(world.engine, "Blast"), 1) << tag;
    if (std::string(tag) == "Barrel") {
      EXPECT_FALSE(object.activeSelf());  // shattered
    } else {
      EXPECT_TRUE(wreck.activeSelf());
      EXPECT_FALSE(parts.activeSelf());
    }
  }
}

struct CartonCase {
  int level;  // as the player counts them
  int code;
  // Listed in the order of the test's names array, because the copies found are collected in that
  // order. "Debris" is left out, as the test puts it in front itself.
  std::vector<std::string> released;  // prototypes copied where the carton stood
  int coins;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CartonCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CartonCase& c, std::ostream* out) { *out << "level " << c.level << " code " << c.code; }

class Cartons : public ::testing::TestWithParam<CartonCase> {};

// A broken carton always counts as a killed enemy; what it releases depends on the level's table.
TEST_P(Cartons, ABrokenCartonCountsAsAKillAndReleasesItsLevelsSurprise) {
  const CartonCase& c = GetParam();
  // The world counts levels from zero, the case from one: level 5 in the table runs as index 4.
  MissionWorld world({.level = c.level - 1});
  // A starting balance tells adding from overwriting: a 500 coin surprise must end at 1500, not
  // 500.
  PlayerPrefs::SetInt("haveCoins", 1000);
  Engine& engine = world.engine;
  GameObject& object = engine.CreateObject("Carton");
  object.SetActive(false);
  auto* carton = object.AddComponent<CartonExplosion>();
  const std::vector<std::string> names = {"Debris", "WeaponFx", "CoinFx", "TryAgainFx", "CQ16", "DoublePistol",
                                          "Thumper", "Medkit", "Grenade"};
  // Runs parallel to names: entry i here receives the prototype called names[i]. A new surprise
  // needs an entry at the same position in both lists, or the copies would be reported under the
  // wrong name.
  std::vector<Ref<GameObject>*> slots = {&carton->destructableobject, &carton->weaponEffect, &carton->coinEffect,
                                         &carton->tryAgainEffect,     &carton->gunGift,      &carton->gunGift_doublebarrel,
                                         &carton->gunGift_thumper,    &carton->medkit,       &carton->grenadekit};
  for (std::size_t i = 0; i < names.size(); ++i) *slots[i] = &Prototype(engine, names[i]);
  carton->cartongetId = c.code;
  object.SetActive(true);
  engine.Step();
  // More hits than breaking needs, so a carton that broke twice would show up as a second "Debris"
  // copy and a second kill.
  for (int hit = 0; hit < 5; ++hit) carton->DoDamageExplodeBarrel();

  std::vector<std::string> released;
  // A name is added once per copy, so two medkits would appear twice and fail the comparison.
  for (const std::string& name : names)
    for (int n = Count(engine, name); n > 0; --n) released.push_back(name);
  std::vector<std::string> expected = c.released;
  expected.insert(expected.begin(), "Debris");
  EXPECT_EQ(released, expected);
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 1000 + c.coins);
  EXPECT_EQ(world.manager->totalKilledEnemies, 1);
  EXPECT_EQ(world.counter->text(), "1/10");
  engine.Step();
  EXPECT_EQ(engine.Find("Carton"), nullptr);
}

// The same code means different things by level: 4 gives 500 coins on level 5 and nothing on
// levels 6 and 20, while 22 gives nothing on level 5 and a double pistol on level 10.
INSTANTIATE_TEST_SUITE_P(
    ByLevelAndCode, Cartons,
    ::testing::Values(CartonCase{5, 4, {"CoinFx"}, 500}, CartonCase{5, 22, {}, 0}, CartonCase{6, 4, {}, 0},
                      CartonCase{25, 2, {"WeaponFx", "CQ16"}, 0}, CartonCase{45, 3, {"TryAgainFx"}, 0},
                      CartonCase{10, 22, {"WeaponFx", "DoublePistol"}, 0}, CartonCase{30, 55, {"Grenade"}, 0},
                      CartonCase{10, 66, {"Medkit"}, 0}, CartonCase{14, 222, {"WeaponFx", "Thumper"}, 0},
                      CartonCase{40, 444, {"CoinFx"}, 500}, CartonCase{20, 4, {}, 0}));

// What `kestrel check` reads: each level's table.
TEST(Cartons, EachLevelHasItsTableOfCodes) {
  // These calls take the level as the player counts it, without the subtraction the world needs;
  // (5, 4) is the coin case of the table above.
  EXPECT_EQ(CartonExplosion::SurpriseOf(5, 4), CartonExplosion::Surprise::Coins);
  EXPECT_EQ(CartonExplosion::SurpriseOf(34, 555), CartonExplosion::Surprise::Grenade);
  // A code missing from the level's table gives no value rather than a default surprise: 555 is
  // known on level 34 but not on level 30.
  EXPECT_EQ(CartonExplosion::SurpriseOf(30, 555), std::nullopt);
  EXPECT_EQ(CartonExplosion::CodesOfLevel(10).size(), 6u);
  EXPECT_TRUE(CartonExplosion::CodesOfLevel(6).empty());
}

class Blast : public ::testing::Test {
 protected:
  // A soldier of the enemies' layer: its body, a head hit zone and a gun, three colliders.
  AiHealth& Soldier(const glm::vec3& at) {
    GameObject& root = engine().CreateObject("Soldier");
    // The layer is set on the root, head and gun one by one, so that all three colliders are found
    // as the enemies' layer.
    root.SetLayer(14);
    root.transform().SetPosition(at);
    root.AddComponent<CapsuleCollider>();
    auto* health = root.AddComponent<AiHealth>();
    health->health = 1000;
    GameObject& head = engine().CreateObject("Head");
    head.SetParent(&root);
    head.SetLayer(14);
    head.transform().localPosition = {0, 1.7f, 0};
    head.AddComponent<SphereCollider>();
    head.AddComponent<AiHitZone>();
    GameObject& gun = engine().CreateObject("Gun");
    gun.SetParent(&root);
    gun.SetLayer(14);
    gun.transform().localPosition = {0.4f, 1, 0};
    gun.AddComponent<BoxCollider>();
    return *health;
  }

  // The blast gets no position and so goes off at the origin, which makes a soldier's x its
  // distance from the centre. The single step lets the blast act before the caller looks at
  // health.
  void Explode() {
    GameObject& blast = engine().CreateObject("Blast");
    blast.AddComponent<explosionForce>();
    engine().Step();
  }

  Engine& engine() { return world.engine; }

  MissionWorld world;
};

// Each body on the enemies' layer within the radius takes the blast's damage once, however many
// of its colliders lie inside; other bodies are only pushed.
TEST_F(Blast, EnemiesInTheRadiusTakeTheDamageOnceOthersAreOnlyPushed) {
  // At 2 units the soldier loses 150 once, from 1000 to 850; counting its three colliders
  // separately would leave 550. The one at 9 units lies outside the radius and keeps its 1000.
  AiHealth& near = Soldier({2, 0, 0});
  AiHealth& far = Soldier({9, 0, 0});
  GameObject& crate = engine().CreateObject("Crate");
  crate.transform().SetPosition({0, 0.5f, 2});
  crate.AddComponent<BoxCollider>();
  auto* body = crate.AddComponent<Rigidbody>();
  // With gravity off, a change in the crate's position can only come from the blast's push.
  body->useGravity = false;
  // The crate has health but is not on the enemies' layer, so its untouched 1000 shows that the
  // layer decides who is hurt, not the component.
  auto* bystander = crate.AddComponent<AiHealth>();
  bystander->health = 1000;

  Explode();
  EXPECT_EQ(near.health, 850);
  EXPECT_EQ(far.health, 1000);
  EXPECT_EQ(bystander->health, 1000);
  // A push becomes visible as movement only once physics has advanced, hence the extra frames
  // before the position is read.
  engine().StepFrames(3);
  EXPECT_GT(crate.transform().position().z, 2.f);
  EXPECT_TRUE(engine().log().Contains("On Enemy"));
}

TEST_F(Blast, TheBlastRemovesItselfAfterItsWait) {
  Explode();
  // The blast is still there 4.5 s after its first step and gone by 5.5 s, so its wait ends
  // between the two.
  engine().RunFor(4.5);
  EXPECT_NE(engine().Find("Blast"), nullptr);
  engine().RunFor(1);
  EXPECT_EQ(engine().Find("Blast"), nullptr);
}

}  // namespace
}  // namespace kestrel::testing
