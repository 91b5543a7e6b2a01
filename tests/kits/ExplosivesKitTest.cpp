// The weapon kit's grenade throw and remote bomb.
#include <gtest/gtest.h>

#include "KitScene.h"
#include "platform/Physics.h"
#include "platform/TouchInput.h"
#include "platform/kits/GrenadeThrower.h"
#include "platform/kits/RemoteBombWeapon.h"
#include "platform/kits/ThrownExplosive.h"
#include "platform/kits/WeaponKitHooks.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"

namespace kestrel::testing {
namespace {

class ExplosivesKit : public ::testing::Test {
 protected:
  void SetUp() override {
    Floor(engine);
    shelf = &engine.CreateObject("Templates");
    shelf->SetActive(false);
    blast = &Shelved("Boom");
  }

  // A prototype: active itself, under an inactive holder, as the content's templates are.
  GameObject& Shelved(const char* name) {
    GameObject& o = engine.CreateObject(name);
    o.SetParent(shelf);
    return o;
  }

  GameObject& Grenade() {
    GameObject& g = Shelved("Grenade");
    g.AddComponent<SphereCollider>()->radius = 0.08f;
    g.AddComponent<Rigidbody>();
    g.AddComponent<ThrownExplosive>()->explosion = blast;
    return g;
  }

  GameObject* Found(const char* name) { return engine.Find(name); }

  Engine engine;
  GameObject* shelf = nullptr;
  GameObject* blast = nullptr;
};

// Thrown from the view, it rises, falls and goes off where it lies after its fuse, leaving the
// blast there; the player far from it takes nothing.
TEST_F(ExplosivesKit, AThrownGrenadeArcsAndGoesOffAfterItsFuse) {
  GameObject& player = Player(engine, {0, 0, 0});
  GameObject& view = engine.CreateObject("View");
  view.transform().SetPosition({0, 1.75f, 0});
  auto* thrower = player.AddComponent<GrenadeThrower>();
  thrower->grenade = &Grenade();
  thrower->viewCamera = &view.transform();
  GameObject* thrown = thrower->Throw();
  ASSERT_NE(thrown, nullptr);
  float highest = 0;
  Ref<GameObject> grenade = thrown;
  while (grenade && engine.clock().time < 2.4) {
    engine.Step();
    highest = std::max(highest, grenade->transform().position().y);
  }
  ASSERT_TRUE(grenade);
  const glm::vec3 lies = grenade->transform().position();
  EXPECT_GT(highest, 2.f);
  EXPECT_GT(lies.z, 8.f);
  EXPECT_LT(lies.y, 0.5f);
  engine.RunFor(0.3);
  EXPECT_FALSE(grenade);
  GameObject* left = Found("Boom(Clone)");
  ASSERT_NE(left, nullptr);
  EXPECT_NEAR(glm::distance(left->transform().position(), lies), 0, 1.f);
  EXPECT_EQ(player.GetComponent<DamageTaker>()->hits, 0);
}

struct SelfCase {
  float distance;
  float damage;
};

void PrintTo(const SelfCase& c, std::ostream* out) { *out << c.distance << " m"; }

class OwnBlast : public ExplosivesKit, public ::testing::WithParamInterface<SelfCase> {};

// The player takes 150 at the heart of the blast, falling off to nothing 5 m away.
TEST_P(OwnBlast, ThePlayerNearTheBlastTakesDamageByDistance) {
  GameObject& player = Player(engine, {0, 0, 0});
  GameObject& charge = engine.CreateObject("Charge");
  charge.transform().SetPosition({GetParam().distance, 0, 0});
  auto* explosive = charge.AddComponent<ThrownExplosive>();
  explosive->fuse = 0;
  explosive->Detonate();
  EXPECT_FLOAT_EQ(500 - player.GetComponent<DamageTaker>()->hitpoints, GetParam().damage);
}

INSTANTIATE_TEST_SUITE_P(ByDistance, OwnBlast,
                         ::testing::Values(SelfCase{0, 150}, SelfCase{2, 90}, SelfCase{5, 0}, SelfCase{7, 0}));

// The first press sets the charge where the view aims within reach, the next sets it off, and
// the weapon is spent.
TEST_F(ExplosivesKit, TheRemoteBombIsSetThenSetOffByTheFireButton) {
  StaticBox(engine, {0, 1, 3}, {4, 2, 0.2f});
  Physics::SyncTransforms();
  GameObject& charge = Shelved("Charge");
  charge.AddComponent<ThrownExplosive>()->fuse = 0;
  charge.GetComponent<ThrownExplosive>()->explosion = blast;
  GameObject& view = engine.CreateObject("View");
  view.transform().SetPosition({0, 1, 0});
  auto* bomb = view.AddComponent<RemoteBombWeapon>();
  bomb->bomb = &charge;
  bomb->viewCamera = &view.transform();
  int placed = 0;
  int detonated = 0;
  WeaponKitHooks& hooks = WeaponKitHooks::Get();
  hooks.remoteBombPlaced = [&](GameObject&) { ++placed; };
  hooks.remoteBombDetonated = [&] { ++detonated; };

  const auto press = [&] {
    TouchInput::PressButton("Fire1");
    engine.Step();
    TouchInput::ReleaseButton("Fire1");
    engine.Step();
  };
  press();
  EXPECT_EQ(placed, 1);
  EXPECT_TRUE(bomb->placed());
  GameObject* set = Found("Charge(Clone)");
  ASSERT_NE(set, nullptr);
  EXPECT_NEAR(set->transform().position().z, 2.9f, 0.05f);
  EXPECT_EQ(Found("Boom(Clone)"), nullptr);
  press();
  EXPECT_EQ(detonated, 1);
  EXPECT_NE(Found("Boom(Clone)"), nullptr);
  EXPECT_EQ(Found("Charge(Clone)"), nullptr);
  press();
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(detonated, 1);
}

}  // namespace
}  // namespace kestrel::testing
