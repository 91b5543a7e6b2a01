#include <gtest/gtest.h>

#include "core/MMStatsHolder.h"
#include "menu/MMTutorial.h"
#include "menu/MMWeaponSelectionTutorialHandler.h"
#include "menu/MenuScene.h"
#include "platform/SceneManager.h"

namespace kestrel {
namespace {

// The game's menu and store with the menu tutorial running, as on a fresh install.
class MenuTutorialTest : public testing::MenuScene {
 protected:
  void SetUp() override {
    MenuScene::SetUp();
    engine.prefs().SetInt("MMTutorial", 0);
    engine.prefs().SetInt("MMT", 1);  // past the first visit's flag, language and profile
  }
  void Load(const char* scene) {
    engine.LoadScene(scene);
    engine.StepFrames(2);
  }
  int Markers() const { return static_cast<int>(engine.FindObjectsOfType<MMTutorial>().size()); }
};

TEST_F(MenuTutorialTest, TheWeaponStepOnlyGoesForwardAndTheMenuThenOpensOnTheEnvironmentPicker) {
  OpenMenu();
  // A fresh install: tutorial battle buttons, no battle or store button.
  EXPECT_TRUE(Shown("Canvas/Home/TutorialBattleButton"));
  EXPECT_TRUE(Shown("Canvas/Home/TutorialPointer"));
  EXPECT_FALSE(Shown("Canvas/Home/PlayButton"));
  EXPECT_FALSE(Shown("Canvas/Home/WeaponStoreButton"));

  Load("WeaponSelection");
  EXPECT_TRUE(Shown("Canvas/Store/BtnEquip"));
  EXPECT_FALSE(Shown("Canvas/Store/BtnMenu"));
  ASSERT_EQ(Markers(), 1);
  MMTutorial* carried = MMTutorial::Instance.get();
  Get<MMWeaponSelectionTutorialHandler>("Canvas/Store").ChangeSceneIDFOrTutorial();
  EXPECT_EQ(carried->sceneID, 1);

  // Back in the menu: the reloaded menu's marker removes itself; the first one and its stage go on.
  Load("MM");
  EXPECT_EQ(Markers(), 1);
  EXPECT_EQ(MMTutorial::Instance.get(), carried);
  EXPECT_TRUE(Shown("Canvas/EnvironmentPicker"));
  EXPECT_TRUE(Shown("Canvas/EnvironmentPicker/TrainingButton"));
  EXPECT_FALSE(Shown("Canvas/Home"));
  EXPECT_FALSE(Shown("Canvas/Logo"));

  // The training starts on its first level and ends the tutorial.
  holder().selectedLevelID = 4;
  Tap("Canvas/EnvironmentPicker/TrainingButton");
  EXPECT_EQ(holder().selectedLevelID, 0);
  EXPECT_EQ(engine.prefs().GetInt("MMTutorial"), 1);
  engine.RunFor(1);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "WarhouseEnvironment");

  // From then on the menu has its normal buttons, and the carried marker is gone.
  Load("MM");
  EXPECT_TRUE(Shown("Canvas/Home/PlayButton"));
  EXPECT_TRUE(Shown("Canvas/Home/WeaponStoreButton"));
  EXPECT_FALSE(Shown("Canvas/Home/TutorialBattleButton"));
  EXPECT_EQ(MMTutorial::Instance.get(), nullptr);
  EXPECT_EQ(Markers(), 1) << "the menu's own marker, an ordinary object";
  Load("WeaponSelection");
  EXPECT_TRUE(Shown("Canvas/Store/BtnMenu"));
}

// The stage lives in memory only: a new start of the game begins again at stage 0.
TEST_F(MenuTutorialTest, WithoutTheWeaponStepTheMenuKeepsItsTutorialButtons) {
  OpenMenu();
  Load("WeaponSelection");
  Load("MM");
  EXPECT_TRUE(Shown("Canvas/Home"));
  EXPECT_TRUE(Shown("Canvas/Home/TutorialBattleButton"));
  EXPECT_FALSE(Shown("Canvas/EnvironmentPicker"));
}

}  // namespace
}  // namespace kestrel
