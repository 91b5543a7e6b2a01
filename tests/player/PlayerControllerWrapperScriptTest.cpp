/*
 * Equips weapons through the wrapper on a spawned rig and compares the index it remembers in
 * weaponToEquipID with the index the inventory holds.
 */
#include "player/PlayerControllerWrapperScript.h"

#include <gtest/gtest.h>

#include "PlayerRigScene.h"
#include "platform/PlayerPrefs.h"
#include "platform/kits/WeaponInventory.h"

namespace kestrel::testing {
namespace {

TEST_F(PlayerRigScene, RemoteBombIsNeverRememberedSoTheWeaponBeforeItComesBack) {
  // Stored before Spawn, since the rig takes the index up while it is instantiated.
  PlayerPrefs::SetInt("EquipedWeaponID", 17);
  Spawn();
  auto& wrapper = *player->GetComponent<PlayerControllerWrapperScript>();
  auto& inventory = *player->GetComponent<WeaponInventory>();
  EXPECT_EQ(wrapper.weaponToEquipID, 17);
  EXPECT_EQ(inventory.currentIndex(), 17);

  wrapper.EquipWeapon(24);
  EXPECT_EQ(inventory.currentIndex(), 24);
  EXPECT_EQ(wrapper.weaponToEquipID, 24);
  EXPECT_TRUE(engine.log().Contains("Equip Remoter"));

  // The line logged for 24 would still be found below, so it is cleared first. Index 31 is then
  // held while 24 stays remembered.
  engine.log().ClearLines();
  wrapper.EquipWeapon(31);
  EXPECT_EQ(inventory.currentIndex(), 31);
  EXPECT_EQ(wrapper.weaponToEquipID, 24);
  EXPECT_FALSE(engine.log().Contains("Equip Remoter"));

  wrapper.EquipWeaponLastWeapon();
  EXPECT_EQ(inventory.currentIndex(), 24);
}

TEST_F(PlayerRigScene, WithoutAStoredWeaponTheRememberedIndexIsZero) {
  Spawn();
  EXPECT_EQ(player->GetComponent<PlayerControllerWrapperScript>()->weaponToEquipID, 0);
}

}  // namespace
}  // namespace kestrel::testing
