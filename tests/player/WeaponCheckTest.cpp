// What `kestrel check` finds wrong in the weapon screens: the game's own store scene and weapon
// screen, each changed in one place.
#include "player/WeaponCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "platform/kits/WeaponInventory.h"
#include "player/InGAmeWeaponSelectionHandler.h"
#include "player/InGameInventoryHandlerScript.h"
#include "player/WeaponSelectionHandler.h"

namespace kestrel::testing {
namespace {

// SetUp finds the objects of both weapon screens, a case changes one entry in them, and Faults
// runs the check over the result.
class WeaponScreensCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ContentLibrary::Install(engine, KESTREL_SOURCE_DIR "/content"), "");
    ASSERT_TRUE(engine.OpenScene("WeaponSelection"));
    store = engine.FindObjectOfType<WeaponSelectionHandler>();
    screens = engine.Instantiate(*engine.Template("WeaponScreen"), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    screen = screens->GetComponentInChildren<InGAmeWeaponSelectionHandler>(true);
    list = screens->GetComponentInChildren<InGameInventoryHandlerScript>(true);
    // The inventory is read from the rig's template, so no player has to be spawned.
    arsenal = engine.Template("PlayerRig")->GetComponent<WeaponInventory>();
    ASSERT_TRUE(store && screen && list && arsenal);
  }

  // Both roots go into one call, because a tag's pairing on one screen is compared with its
  // pairing elsewhere. The text is empty when nothing is wrong.
  std::string Faults() {
    return JoinLines(WeaponCheck::CheckScreens({&store->gameObject(), screens}, *arsenal, "screens"));
  }

  Engine engine;
  WeaponSelectionHandler* store = nullptr;
  GameObject* screens = nullptr;
  InGAmeWeaponSelectionHandler* screen = nullptr;
  InGameInventoryHandlerScript* list = nullptr;
  WeaponInventory* arsenal = nullptr;
};

TEST_F(WeaponScreensCheck, TheGameScreensAreSound) { EXPECT_EQ(Faults(), ""); }

TEST_F(WeaponScreensCheck, EachFaultIsNamed) {
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* fault;
  };
  // The lambdas reach store, screen and list through the test object, so each acts on what the
  // latest SetUp found and not on what was there when the table was built.
  const Case cases[] = {
      {"a store position off the table", [&] { store->orgWeaponID[3] = 14; },
       "orgWeaponID[3]: store position 3 is inventory index 13, not 14"},
      {"a gift's tag moved", [&] { std::swap(store->weaponsTag[2], store->weaponsTag[3]); },
       "weaponsTag[2]: store position 2 is \"CQ16\", which a weapon gift unlocks"},
      {"a tag outside the first run", [&] { screen->smgsTag[1] = "Laser"; },
       "tags (SMGs)[1]: \"Laser\" is not one of the first-run weapon tag keys"},
      {"an index the inventory lacks", [&] { list->weaponOrgGameID[0] = 5; },
       "weaponTags[0]: inventory index 5 of \"Pistol_1\" is no weapon of the player's inventory"},
      {"two pairings of one tag", [&] { screen->rifleInGameID[0] = 24; },
       "tags (rifles)[0]: \"Carbin\" is inventory index 24 here but 17 in"},
      {"a shorter list", [&] { screen->rpgInGameID.pop_back(); },
       "tags (RPGs) has 2 entries but inventory indices (RPGs) 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // GoogleTest has already run SetUp once; running it again gives each case a newly opened store
    // and a new weapon screen, without the change made by the case before.
    SetUp();
    c.change();
    // Only part of the text is matched, so further faults raised by the same change do not fail
    // the case.
    EXPECT_THAT(Faults(), ::testing::HasSubstr(c.fault));
  }
}

}  // namespace
}  // namespace kestrel::testing
