/*
 * Calls the handler's two animation events by name through the type registry and checks that the
 * weapon is switched off and moved to the parking spot, then switched on again.
 */
#include "player/WeaponAnimHandler.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace kestrel {
namespace {

TEST(WeaponAnimHandler, AnimationEventsHideAndShowTheWeaponWhichIsParkedWhileHidden) {
  Engine engine;
  GameObject& spot = engine.CreateObject("ParkingSpot");
  spot.transform().SetPosition({0, -50, 3});
  GameObject& weapon = engine.CreateObject("Rifle");
  // Away from the spot, so that the position check passes only if hiding moved the weapon.
  weapon.transform().SetPosition({1, 1, 1});
  WeaponAnimHandler* handler = weapon.AddComponent<WeaponAnimHandler>();
  handler->DisabledPos = &spot.transform();

  ASSERT_TRUE(TypeRegistry::Call(*handler, "DisabledWeapon", {}));
  EXPECT_FALSE(weapon.activeSelf());
  EXPECT_EQ(weapon.transform().position(), glm::vec3(0, -50, 3));
  ASSERT_TRUE(TypeRegistry::Call(*handler, "EnabledWeapon", {}));
  EXPECT_TRUE(weapon.activeSelf());
}

}  // namespace
}  // namespace kestrel
