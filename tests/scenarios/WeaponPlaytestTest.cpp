// Weapons bought on the game's real content: in the store between missions, and on the weapon
// screen in the middle of one.
#include <gtest/gtest.h>

#include <string>

#include "interface/UIManagerScript.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "platform/kits/WeaponInventory.h"
#include "scenarios/GameplayPaths.h"
#include "scenarios/StoryPlayer.h"
#include "support/FirstRunMenu.h"

namespace kestrel {
namespace {

using namespace testing::paths;

constexpr const char* kInventoryButton = "GameplayUI/TouchControls/BtnInventory";
constexpr const char* kPanel = "GameplayUI/WeaponScreens/InventoryPanel";
constexpr const char* kScreen = "GameplayUI/WeaponScreens/WeaponScreen";

class WeaponPlaytest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testing::OpenMenuAfterFirstRun(engine)); }

  // From the menu's home screen into level 1 of environment 1, through its cut-scene and briefing.
  void PlayLevel1() {
    ASSERT_TRUE(player.Tap("Canvas/Home/PlayButton"));
    if (!player.Shown("Canvas/StoreBar/StoryMode/Mark")) {
      ASSERT_TRUE(player.Tap("Canvas/StoreBar/StoryMode"));
    }
    ASSERT_TRUE(player.Tap("Canvas/StoreBar/NextButton"));
    ASSERT_TRUE(player.Tap("Canvas/EnvironmentPicker/Environment_1"));
    ASSERT_TRUE(player.Tap("Canvas/EnvironmentPicker/NextButton"));
    ASSERT_TRUE(player.Tap("Canvas/LevelSelection/LevelScroll/LevelHolder/Level_1"));
    ASSERT_TRUE(player.WaitForScene("GamePlay_Env_1", 10));
    ASSERT_TRUE(player.WaitUntilShown(kSkip, 5));
    ASSERT_TRUE(player.Tap(kSkip));
    ASSERT_TRUE(player.WaitUntilShown(kStart, 5));
    ASSERT_TRUE(player.Tap(kStart));
    ASSERT_TRUE(player.WaitUntilShown(kInventoryButton, 5));
  }

  WeaponInventory& Held() { return *engine.FindWithTag("Player")->GetComponent<WeaponInventory>(); }

  Engine engine;
  testing::StoryPlayer player{engine};
};

// The store bought from the menu, back to the menu, and into a mission with the new weapon in hand.
TEST_F(WeaponPlaytest, AWeaponBoughtInTheStoreIsInHandInTheNextMission) {
  PlayerPrefs::SetInt("haveCoins", 1500);
  ASSERT_TRUE(player.Tap("Canvas/Home/PlayButton"));
  ASSERT_TRUE(player.Tap("Canvas/WeaponStore/StoreButton"));
  ASSERT_TRUE(player.WaitForScene("WeaponSelection", 10));
  for (int page = 1; page < 4; ++page) ASSERT_TRUE(player.Tap("Canvas/Store/BtnNext"));  // to the double pistol
  ASSERT_TRUE(player.Tap("Canvas/Store/BtnBuy"));
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 0);
  EXPECT_FALSE(player.Shown("Canvas/Store/BtnEquip")) << "the purchase leaves the buttons as they were";
  ASSERT_TRUE(player.Tap("Canvas/Store/BtnMenu"));
  ASSERT_TRUE(player.WaitForScene("MM", 10));
  ASSERT_TRUE(player.WaitUntilShown("Canvas/Home/PlayButton", 5));
  ASSERT_NO_FATAL_FAILURE(PlayLevel1());
  EXPECT_EQ(Held().currentIndex(), 6);
  EXPECT_TRUE(player.Shown("Player/Head/MainCamera/WeaponRoot/Weapon6"));
}

// Mid-mission the weapon screen all but stops the game; a weapon bought there and chosen again is
// switched to, and the game runs on at full speed.
TEST_F(WeaponPlaytest, AWeaponBoughtMidMissionIsSwitchedToAndTheGameRunsOn) {
  PlayerPrefs::SetInt("haveCoins", 5000);
  ASSERT_NO_FATAL_FAILURE(PlayLevel1());
  ASSERT_EQ(Held().currentIndex(), 17);
  ASSERT_TRUE(player.Tap(kInventoryButton));
  ASSERT_TRUE(player.Shown(kPanel));
  ASSERT_TRUE(player.Tap(std::string(kPanel) + "/BtnWeaponStore"));
  ASSERT_TRUE(player.Shown(kScreen));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0001f);
  EXPECT_TRUE(UIManagerScript::Insatnce->isGamePause);
  ASSERT_TRUE(player.Tap(std::string(kScreen) + "/BtnNext"));
  const std::string cq16 = std::string(kScreen) + "/Page_1/Weapon_1";
  ASSERT_TRUE(player.Tap(cq16));
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 1000);
  EXPECT_EQ(Held().currentIndex(), 17);
  player.RunUntil([] { return false; }, 1);
  ASSERT_TRUE(player.Tap(cq16));
  EXPECT_EQ(Held().currentIndex(), 24);
  EXPECT_FALSE(player.Shown(kScreen));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(UIManagerScript::Insatnce->isGamePause);
  EXPECT_TRUE(player.Tap(kInventoryButton)) << "the HUD's buttons still answer";
}

}  // namespace
}  // namespace kestrel
