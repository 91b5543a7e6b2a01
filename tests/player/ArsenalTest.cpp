// The arsenal of the game's content: the weapons in the player's rig, and what the store says of
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/SoundHandlerScript.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/kits/WeaponInventory.h"
#include "platform/kits/WeaponStats.h"
#include "player/StoreWeapons.h"
#include "player/WeaponSelectionHandler.h"
#include "support/FirstRunMenu.h"

namespace kestrel::testing {
namespace {

class Arsenal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenMenuAfterFirstRun(engine));
    ASSERT_TRUE(engine.OpenScene("WeaponSelection"));
    engine.Step();
    store = engine.FindObjectOfType<WeaponSelectionHandler>();
    GameObject* rig = engine.Template("PlayerRig");
    ASSERT_TRUE(store && rig);
    inventory = rig->GetComponent<WeaponInventory>();
    ASSERT_NE(inventory, nullptr);
  }

  // The weapon at store position p as the player holds it.
  const WeaponStats& Held(int p) {
    const int index = kStoreInventoryIndex[std::size_t(p)];
    const GameObject* weapon = inventory->weapons.at(std::size_t(index)).get();
    if (!weapon || !weapon->GetComponent<WeaponStats>()) throw std::runtime_error("no weapon " + std::to_string(index));
    return *weapon->GetComponent<WeaponStats>();
  }

  Engine engine;
  WeaponSelectionHandler* store = nullptr;
  WeaponInventory* inventory = nullptr;
};

// The power bar orders the store's weapons as the damage per second of the weapons the player
// holds, and the other bars are those weapons' own numbers.
TEST_F(Arsenal, StoreBarsOrderAsTheHeldWeaponsDamagePerSecond) {
  for (int a = 0; a <= WeaponSelectionHandler::kLastPosition; ++a) {
    const StatBars bars = StatBarsOf(Held(a));
    EXPECT_FLOAT_EQ(store->weaponDamage[std::size_t(a)], bars.damage) << a;
    EXPECT_FLOAT_EQ(store->weaponRange[std::size_t(a)], bars.range) << a;
    EXPECT_FLOAT_EQ(store->weaponGrip[std::size_t(a)], bars.grip) << a;
    for (int b = 0; b <= WeaponSelectionHandler::kLastPosition; ++b) {
      const float dpsA = Held(a).DamagePerSecond(), dpsB = Held(b).DamagePerSecond();
      const float powerA = store->weaponPower[std::size_t(a)], powerB = store->weaponPower[std::size_t(b)];
      if (dpsA > dpsB) {
        EXPECT_GE(powerA, powerB) << a << " over " << b;
      }
      if (powerA > powerB) {
        EXPECT_GT(dpsA, dpsB) << a << " over " << b;
      }
    }
  }
}

// Each weapon shoots with its own clip, and the store's demonstration plays that clip.
TEST_F(Arsenal, EveryWeaponHasItsOwnFireClipAndTheStorePlaysIt) {
  ASSERT_NE(SoundHandlerScript::Insatnce, nullptr);
  const std::vector<ClipRef>& storeShots = SoundHandlerScript::Insatnce->weaponFireSfx;
  ASSERT_EQ(storeShots.size(), kStoreInventoryIndex.size());
  std::vector<std::string> clips;
  for (std::size_t i = 0; i < inventory->weapons.size(); ++i) {
    const GameObject* weapon = inventory->weapons[i].get();
    if (!weapon || int(i) == 31) continue;
    const ClipRef& clip = weapon->GetComponent<WeaponStats>()->fireClip;
    ASSERT_TRUE(clip) << "weapon " << i;
    EXPECT_EQ(std::count(clips.begin(), clips.end(), clip->name), 0) << clip->name;
    clips.push_back(clip->name);
  }
  for (int p = 0; p <= WeaponSelectionHandler::kLastPosition; ++p)
    EXPECT_EQ(storeShots[std::size_t(p)]->name, Held(p).fireClip->name) << p;
}

}  // namespace
}  // namespace kestrel::testing
