#include <gtest/gtest.h>

#include "menu/MenuScene.h"
#include "platform/Text.h"

namespace kestrel {
namespace {

using MenuLanguageTest = testing::MenuScene;

// The language button changes the menu's texts at once, the shown ones and those of screens not
// yet opened; the next scenes and the level's own texts (its cut-scene's subtitle) come in it, and English brings the data's
// texts back.
TEST_F(MenuLanguageTest, ChoosingALanguageChangesTheLiveTextsAndTheMissionsTexts) {
  OpenMenu();
  EXPECT_EQ(Get<Text>("Canvas/Home/PlayButton/Label").text(), "Play");
  Tap("Canvas/TopBar/SettingsButton");
  Tap("Canvas/Settings/Languages/Language_3");
  EXPECT_EQ(Get<Text>("Canvas/Settings/Title").text(), "Paramètres");
  EXPECT_EQ(Get<Text>("Canvas/Home/PlayButton/Label").text(), "Jouer");
  Tap("Canvas/Settings/BackButton");
  WalkToLevelSelection(0);
  EXPECT_EQ(Get<Text>("Canvas/EnvironmentPicker/Title").text(), "Choisis un environnement");
  EXPECT_EQ(Get<Text>("Canvas/LevelSelection/Title").text(), "Quartier des entrepôts");
  EXPECT_EQ(Get<Text>("Canvas/LevelSelection/Description").text(),
            "Chasse les contrebandiers des vieux entrepôts au bord du fleuve.");

  engine.LoadScene("GamePlay_Env_1");
  engine.StepFrames(3);
  EXPECT_EQ(Get<Text>("GameplayUI/HUD/SoloModeUI/LevelCounter").text(), "Niveau : 1");
  EXPECT_EQ(Get<Text>("Canvas/CutsceneCanvas/Subtitle").text(),
            "Commandement : une cellule tient les quais de chargement du dépôt. Nettoyez la zone avant qu'ils se "
            "dispersent.");

  engine.LoadScene("MM");
  engine.StepFrames(2);
  EXPECT_EQ(Get<Text>("Canvas/Home/PlayButton/Label").text(), "Jouer");
  Tap("Canvas/TopBar/SettingsButton");
  Tap("Canvas/Settings/Languages/Language_1");
  EXPECT_EQ(Get<Text>("Canvas/Home/PlayButton/Label").text(), "Play");
  EXPECT_EQ(Get<Text>("Canvas/Settings/Title").text(), "Settings");
}

}  // namespace
}  // namespace kestrel
