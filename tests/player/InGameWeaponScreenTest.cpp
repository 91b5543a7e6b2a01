// The in-game weapon screen, list and panel of the game's own "WeaponScreen" template, beside the
// player's rig, with the first-run values in the store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerRigScene.h"
#include "core/GameplayStatistic.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/kits/WeaponInventory.h"
#include "player/InGAmeWeaponSelectionHandler.h"
#include "player/InGameINventoryHandler.h"
#include "player/InGameInventoryHandlerScript.h"
#include "player/WeaponScreenHooks.h"

namespace kestrel::testing {
namespace {

constexpr const char* kScreen = "WeaponScreens(Clone)/WeaponScreen";
constexpr const char* kPanel = "WeaponScreens(Clone)/InventoryPanel";

class InGameWeapons : public PlayerRigScene {
 protected:
  void SetUp() override {
    PlayerRigScene::SetUp();
    engine.CreateObject("Statistics").AddComponent<GameplayStatistic>();
    Spawn();
    inventory = player->GetComponent<WeaponInventory>();
    // Stand-ins for the UI manager's pause flag and the gameplay tutorial.
    WeaponScreenHooks& hooks = WeaponScreenHooks::Get();
    hooks.setGamePause = [this](bool paused) { gamePause = paused; };
    hooks.tutorialWeaponStep = [this] { calls.push_back("tutorial, holding " + std::to_string(inventory->currentIndex())); };
    GameObject* screens = engine.Instantiate(*engine.Template("WeaponScreen"), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(screens, nullptr);
    screen = screens->GetComponentInChildren<InGAmeWeaponSelectionHandler>(true);
    list = screens->GetComponentInChildren<InGameInventoryHandlerScript>(true);
    panel = screens->GetComponentInChildren<InGameINventoryHandler>(true);
    ASSERT_TRUE(screen && list && panel);
    screen->weaponHandler = inventory;
  }

  // The engine outlives the fixture's own fields and closes the screen as it goes.
  void TearDown() override { WeaponScreenHooks::Get() = WeaponScreenHooks{}; }

  void OpenScreen() {
    screen->gameObject().SetActive(true);
    engine.Step();
  }
  GameObject* Find(const std::string& path) { return engine.Find(path); }
  bool Shown(const std::string& path) { return Find(path) != nullptr; }
  ::testing::AssertionResult Tap(const std::string& path) {
    GameObject* object = Find(path);
    if (!object) return ::testing::AssertionFailure() << "nothing shown at " << path;
    if (!object->GetComponent<Button>()->Press()) return ::testing::AssertionFailure() << path << " took no press";
    return ::testing::AssertionSuccess();
  }
  // The pages on view; each of them with its "isOn" bool set.
  std::vector<int> PagesShown() {
    std::vector<int> shown;
    for (int i = 0; i < InGAmeWeaponSelectionHandler::kPageCount; ++i)
      if (GameObject* page = screen->weaponScreens[std::size_t(i)]; page->activeSelf()) {
        EXPECT_TRUE(page->GetComponent<Animator>()->GetBool("isOn")) << "page " << i;
        shown.push_back(i);
      }
    return shown;
  }
  std::string Title() { return Find(std::string(kScreen) + "/Title")->GetComponent<Text>()->text(); }

  WeaponInventory* inventory = nullptr;
  InGAmeWeaponSelectionHandler* screen = nullptr;
  InGameInventoryHandlerScript* list = nullptr;
  InGameINventoryHandler* panel = nullptr;
  bool gamePause = false;
  std::vector<std::string> calls;
};

// Opening all but stops the game with the pause flag raised; the exit button and choosing an owned
// weapon both close it through the same steps.
TEST_F(InGameWeapons, EveryWayOfClosingRestoresTheTimeScale) {
  for (const std::string closeBy : {"/BtnExit", "/Page_0/Weapon_0"}) {
    SCOPED_TRACE(closeBy);
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0001f);
    EXPECT_TRUE(gamePause);
    EXPECT_EQ(PagesShown(), std::vector<int>{0});
    EXPECT_EQ(Title(), "Pistols");
    EXPECT_EQ(Find(std::string(kScreen) + "/CoinBalance/Coins")->GetComponent<Text>()->text(), "1000");
    ASSERT_TRUE(Tap(kScreen + closeBy));
    EXPECT_FALSE(Shown(kScreen));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(gamePause);
    EXPECT_TRUE(panel->isOnce) << "the panel is told of the closing";
    for (GameObject* page : screen->weaponScreens) EXPECT_FALSE(page->activeSelf());
  }
}

// Six pages that wrap both ways, each with its title; the page paged away from slides out in the
// next frame, and the screen reopens on the first alone.
TEST_F(InGameWeapons, PagesWrapBothWays) {
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  struct Step {
    const char* button;
    int page;
    const char* title;
  };
  for (const Step& s : {Step{"BtnBack", 5, "RPGs"}, Step{"BtnBack", 4, "Snipers"}, Step{"BtnNext", 5, "RPGs"},
                        Step{"BtnNext", 0, "Pistols"}, Step{"BtnNext", 1, "Rifles"}}) {
    SCOPED_TRACE(std::string(s.button) + " to " + std::to_string(s.page));
    ASSERT_TRUE(Tap(std::string(kScreen) + "/" + s.button));
    EXPECT_EQ(screen->currentListID, s.page);
    engine.Step();
    EXPECT_EQ(PagesShown(), std::vector<int>{s.page});
    EXPECT_EQ(Title(), s.title);
  }
  ASSERT_TRUE(Tap(std::string(kScreen) + "/BtnExit"));
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  EXPECT_EQ(screen->currentListID, 0);
  EXPECT_EQ(PagesShown(), std::vector<int>{0});
}

// A locked weapon is bought on the first press and not switched to; the second press equips it
// for this mission only ("EquipWeapon", not "EquipedWeaponID") and closes the screen. Coins equal
// to the price are enough; one short shows the not-enough-coins page and changes nothing.
TEST_F(InGameWeapons, BuyThenEquipWithTheCoinsAtTheEdge) {
  struct Case {
    int coins;
    bool enough;
  };
  const std::string cq16 = std::string(kScreen) + "/Page_1/Weapon_1";  // 4000 coins
  for (const Case& c : {Case{3999, false}, Case{4000, true}}) {
    SCOPED_TRACE(c.coins);
    PlayerPrefs::SetInt("haveCoins", c.coins);
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    ASSERT_TRUE(Tap(std::string(kScreen) + "/BtnNext"));
    ASSERT_TRUE(Tap(cq16));
    if (!c.enough) {
      EXPECT_TRUE(Shown(std::string(kScreen) + "/NotEnoughCash"));
      EXPECT_TRUE(Shown(std::string(kScreen) + "/BtnNotEnoughCashBack"));
      EXPECT_FALSE(Shown(std::string(kScreen) + "/BtnExit"));
      EXPECT_FALSE(Shown(std::string(kScreen) + "/FreeCoinsOffer"));
      EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 3999);
      EXPECT_EQ(PlayerPrefs::GetInt("CQ16"), 0);
      EXPECT_TRUE(engine.log().Contains("You Don't Have Enough Cash!"));
      ASSERT_TRUE(Tap(std::string(kScreen) + "/BtnNotEnoughCashBack"));
      EXPECT_FALSE(Shown(std::string(kScreen) + "/NotEnoughCash"));
      EXPECT_TRUE(Shown(std::string(kScreen) + "/BtnExit"));
      ASSERT_TRUE(Tap(std::string(kScreen) + "/BtnExit"));
      continue;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CQ16"), 1);
    EXPECT_FALSE(Shown(cq16 + "/Lock"));
    EXPECT_EQ(inventory->currentIndex(), 17) << "buying does not equip";
    EXPECT_TRUE(Shown(kScreen));
    // The label counts down on real time although the game all but stands still.
    engine.StepFrames(60);
    EXPECT_EQ(Find(std::string(kScreen) + "/CoinBalance/Coins")->GetComponent<Text>()->text(), "0");
    ASSERT_TRUE(Tap(cq16));
    EXPECT_EQ(inventory->currentIndex(), 24);
    EXPECT_EQ(PlayerPrefs::GetInt("EquipWeapon"), 24);
    EXPECT_EQ(PlayerPrefs::GetInt("EquipedWeaponID"), 17) << "the next mission starts with the stored weapon";
    EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 0) << "an owned weapon is not paid for again";
    EXPECT_FALSE(Shown(kScreen));
    EXPECT_TRUE(screen->riflesSprites[1]->activeSelf()) << "the weapon's selected icon";
  }
}

// The tutorial's hook runs before the switch; owned weapons show no lock when the screen opens.
TEST_F(InGameWeapons, TheTutorialHookComesBeforeTheSwitchAndOwnedWeaponsAreUnlocked) {
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  EXPECT_FALSE(Shown(std::string(kScreen) + "/Page_0/Weapon_0/Lock")) << "Pistol_1 is owned";
  ASSERT_TRUE(Tap(std::string(kScreen) + "/Page_0/Weapon_0"));
  EXPECT_EQ(calls, std::vector<std::string>{"tutorial, holding 17"});
  EXPECT_EQ(inventory->currentIndex(), 4);
}

// The inventory list equips for good ("EquipedWeaponID") and closes; a locked entry does nothing
// that shows. The panel switches the HUD buttons off while it is up, except once after the weapon
// screen closed.
TEST_F(InGameWeapons, TheInventoryListEquipsForGoodAndThePanelLocksTheHud) {
  Button& hudButton = *engine.CreateObject("HudButton").AddComponent<Button>();
  panel->btns = {&hudButton};
  panel->EnableScreen();
  EXPECT_FALSE(hudButton.interactable);
  const std::string entries = std::string(kPanel) + "/Entry_";
  EXPECT_FALSE(Shown(entries + "2/Lock")) << "Carbin, entry 2, is owned";
  EXPECT_TRUE(Shown(entries + "3/Lock"));
  ASSERT_TRUE(Tap(entries + "3"));  // CQ16, locked
  EXPECT_TRUE(Shown(kPanel));
  EXPECT_EQ(inventory->currentIndex(), 17);
  ASSERT_TRUE(Tap(entries + "0"));  // Pistol_1
  EXPECT_EQ(inventory->currentIndex(), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("EquipedWeaponID"), 4);
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_TRUE(hudButton.interactable);

  panel->EnableScreen();
  ASSERT_TRUE(Tap(std::string(kPanel) + "/BtnWeaponStore"));
  EXPECT_TRUE(Shown(kScreen));
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_TRUE(hudButton.interactable);
  ASSERT_TRUE(Tap(std::string(kScreen) + "/BtnExit"));
  panel->EnableScreen();
  EXPECT_TRUE(hudButton.interactable) << "once after the weapon screen closed";
  panel->DisableScreen();
  panel->EnableScreen();
  EXPECT_FALSE(hudButton.interactable);
}

}  // namespace
}  // namespace kestrel::testing
