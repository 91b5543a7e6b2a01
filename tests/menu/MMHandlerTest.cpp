/*
 * Exercises the main menu as a player would, by tapping buttons in a loaded scene and then
 * checking which panels are shown, what was logged and what was stored. Settings and one-time
 * flags live in the preferences and session choices in the holder; both survive a scene load, so
 * several tests load "MM" again to see what the next visit makes of them. Values meant to affect
 * the start must be set before OpenMenu or before that second load.
 */
#include "menu/MMHandler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/MMStatsHolder.h"
#include "menu/MenuScene.h"
#include "platform/AudioSource.h"
#include "platform/Device.h"
#include "platform/Image.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace kestrel {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using MMHandlerTest = testing::MenuScene;

TEST_F(MMHandlerTest, FirstVisitOpensTheFlagChoiceOverHomeAndTheProfileOnlyOnce) {
  OpenMenu();
  EXPECT_TRUE(Shown("Canvas/CountrySelection"));
  for (const char* path : {"Canvas/Home", "Canvas/TopBar", "Canvas/TeamMatch", "Canvas/Logo"}) EXPECT_TRUE(Shown(path));
  EXPECT_EQ(Get<Text>("Canvas/Home/Coins").text(), "1000");
  // Compared with the stored name, so the test does not depend on what the name is.
  EXPECT_EQ(Get<Text>("Canvas/Home/PlayerName").text(), engine.prefs().GetString("PlayerName"));

  // After the flag and language choices the profile opens once, with the pointer at it.
  menu().TriggerMMProfileT();
  EXPECT_TRUE(Shown("Canvas/Profile"));
  EXPECT_FALSE(Shown("Canvas/Home"));
  // The arrow sits under Home, which is hidden while the profile is open, so its own active flag
  // is read instead of its visibility.
  EXPECT_TRUE(Object("Canvas/Home/Avatar/ProfileArrow").activeSelf());
  // This stored mark is what makes the second trigger below do nothing.
  EXPECT_EQ(engine.prefs().GetInt("MMT"), 1);
  Tap("Canvas/Profile/BackButton");
  EXPECT_TRUE(Shown("Canvas/Home"));
  menu().TriggerMMProfileT();
  EXPECT_FALSE(Shown("Canvas/Profile"));

  // The next visit is no first visit.
  engine.LoadScene("MM");
  // Gives the new scene's objects two frames to start before they are looked at.
  engine.StepFrames(2);
  EXPECT_FALSE(Shown("Canvas/CountrySelection"));
}

// One stored volume and what the menu should make of it: `volume` is expected on the audio source
// and `sliderValue` on the slider. The two differ where a stored zero is skipped, because the
// source and the slider then keep different starting values.
struct VolumeCase {
  const char* name;
  const char* key;
  const char* source;
  const char* slider;
  float stored;
  float volume;
  float sliderValue;
};

class StoredVolumes : public testing::MenuScene, public ::testing::WithParamInterface<VolumeCase> {};

// The menu music cue sets the music source to 0.2 before the stored volumes are applied; the
// effects source and the sliders keep the values of the scene data (0.5, and 0.6 and 0.5).
TEST_P(StoredVolumes, ApplyAtMenuStartExceptAStoredZero) {
  const VolumeCase& c = GetParam();
  engine.prefs().SetFloat(c.key, c.stored);
  OpenMenu();
  EXPECT_FLOAT_EQ(Get<AudioSource>(c.source).volume(), c.volume);
  EXPECT_FLOAT_EQ(Get<Slider>(c.slider).value(), c.sliderValue);
  // Moving a slider from code could fire its change handler and write the preference; the stored
  // zero must still be zero afterwards.
  EXPECT_FLOAT_EQ(engine.prefs().GetFloat(c.key), c.stored) << "showing a value does not store it";
}

INSTANTIATE_TEST_SUITE_P(
    MusicAndSound, StoredVolumes,
    ::testing::Values(
        VolumeCase{"Music", "music", "SoundManager/BGSource", "Canvas/Settings/MusicSlider", 0.8f, 0.8f, 0.8f},
        VolumeCase{"MusicZero", "music", "SoundManager/BGSource", "Canvas/Settings/MusicSlider", 0, 0.2f, 0.6f},
        VolumeCase{"Sound", "sound", "SoundManager/SFXSource", "Canvas/Settings/SoundSlider", 0.3f, 0.3f, 0.3f},
        VolumeCase{"SoundZero", "sound", "SoundManager/SFXSource", "Canvas/Settings/SoundSlider", 0, 0.5f, 0.5f}),
    [](const auto& info) { return info.param.name; });

// Setting a slider's value runs its change handler, so no separate save or closing of the panel is
// needed. The first check shows 3.5 as the sensitivity when nothing has been stored.
TEST_F(MMHandlerTest, SettingsSlidersStoreEveryChangeAndSetTheVolumesAtOnce) {
  OpenMenu();
  Tap("Canvas/TopBar/SettingsButton");
  EXPECT_FLOAT_EQ(Get<Slider>("Canvas/Settings/SensitivitySlider").value(), 3.5f);
  Get<Slider>("Canvas/Settings/MusicSlider").SetValue(0.3f);
  Get<Slider>("Canvas/Settings/SoundSlider").SetValue(0.4f);
  Get<Slider>("Canvas/Settings/SensitivitySlider").SetValue(7);
  EXPECT_FLOAT_EQ(engine.prefs().GetFloat("music"), 0.3f);
  EXPECT_FLOAT_EQ(engine.prefs().GetFloat("sound"), 0.4f);
  EXPECT_FLOAT_EQ(engine.prefs().GetFloat("sensitivity"), 7);
  EXPECT_FLOAT_EQ(Get<AudioSource>("SoundManager/BGSource").volume(), 0.3f);
  EXPECT_FLOAT_EQ(Get<AudioSource>("SoundManager/SFXSource").volume(), 0.4f);
}

// Play moves one screen onward and Back one screen back: home, weapon store, environment
// picker, level selection.
TEST_F(MMHandlerTest, PlayAndBackWalkTheScreensInOrder) {
  OpenMenu();
  Tap("Canvas/Home/PlayButton");
  // The store, its bar and the ranks appear as one group, and the four home panels disappear as
  // another; the last lines of the test expect the exact reverse.
  for (const char* path : {"Canvas/WeaponStore", "Canvas/StoreBar", "Canvas/Ranks"}) EXPECT_TRUE(Shown(path));
  for (const char* path : {"Canvas/Home", "Canvas/TopBar", "Canvas/TeamMatch", "Canvas/Logo"}) EXPECT_FALSE(Shown(path));
  EXPECT_TRUE(Logged("Weapon screen 1 True"));
  EXPECT_THAT(AnalyticsTexts(), Contains("On Play Button Click!"));

  // Play from the weapon store goes to the environment picker, not into a mission.
  Tap("Canvas/StoreBar/NextButton");
  EXPECT_TRUE(Shown("Canvas/EnvironmentPicker"));
  EXPECT_FALSE(Shown("Canvas/WeaponStore"));
  EXPECT_FALSE(Shown("Canvas/StoreBar"));
  EXPECT_TRUE(Logged("Weapon screen 2False"));
  // The active scene is still the menu, which shows that Next only changed panels and loaded
  // nothing.
  EXPECT_EQ(engine.activeScene().name(), "MM");

  // Back from the picker returns to the weapon store.
  Tap("Canvas/EnvironmentPicker/BackButton");
  EXPECT_TRUE(Shown("Canvas/WeaponStore"));
  EXPECT_FALSE(Shown("Canvas/EnvironmentPicker"));

  Tap("Canvas/StoreBar/NextButton");
  Tap("Canvas/EnvironmentPicker/Environment_2");
  Tap("Canvas/EnvironmentPicker/NextButton");
  EXPECT_TRUE(Shown("Canvas/LevelSelection"));
  // The title follows the environment picked two taps earlier, not the first one.
  EXPECT_EQ(Get<Text>("Canvas/LevelSelection/Title").text(), "Desert Outpost");

  // Back from the level selection returns to the picker.
  Tap("Canvas/LevelSelection/BackButton");
  EXPECT_TRUE(Shown("Canvas/EnvironmentPicker"));
  EXPECT_FALSE(Shown("Canvas/LevelSelection"));

  Tap("Canvas/EnvironmentPicker/BackButton");
  Tap("Canvas/StoreBar/BackButton");
  // Going back all the way restores the whole home group, not just the last panel.
  for (const char* path : {"Canvas/Home", "Canvas/TopBar", "Canvas/TeamMatch", "Canvas/Logo"}) EXPECT_TRUE(Shown(path));
  for (const char* path : {"Canvas/WeaponStore", "Canvas/StoreBar", "Canvas/Ranks"}) EXPECT_FALSE(Shown(path));
}

// The store's three panels must leave and return together; one left behind would lie under or over
// the free coins panel.
TEST_F(MMHandlerTest, FreeCoinsPanelReplacesTheWeaponStoreAndGivesItBack) {
  OpenMenu();
  WalkToWeaponStore();
  Tap("Canvas/WeaponStore/FreeCoinsButton");
  EXPECT_TRUE(Shown("Canvas/FreeCoins"));
  for (const char* path : {"Canvas/WeaponStore", "Canvas/StoreBar", "Canvas/Ranks"}) EXPECT_FALSE(Shown(path));
  EXPECT_THAT(AnalyticsTexts(), Contains("Btn Free Coin Clicked"));
  Tap("Canvas/FreeCoins/CloseButton");
  EXPECT_FALSE(Shown("Canvas/FreeCoins"));
  for (const char* path : {"Canvas/WeaponStore", "Canvas/StoreBar", "Canvas/Ranks"}) EXPECT_TRUE(Shown(path));
}

// The scale is set before the menu opens, so the menu's own start has to put it back to 1. Left at
// 0.00001, anything timed by the game clock would all but stand still.
TEST_F(MMHandlerTest, ReturningFromAPausedMissionRestoresTheTimeScale) {
  engine.clock().timeScale = 0.00001;
  OpenMenu();
  EXPECT_EQ(Time::timeScale(), 1.f);
}

// The next-match button of a team match asks for the environment picker at the next menu start.
TEST_F(MMHandlerTest, OpensOnTheEnvironmentPickerWithTheHintAfterTheNextMatchButton) {
  OpenMenu();
  // Set between two menu starts: the holder outlives the first scene, and the second start reads
  // the request. It also clears the flag, so a later start is not sent to the picker again, and
  // empties both team lists.
  holder().isModeSelection = true;
  holder().TeamANames = {"Ana", "Bo"};
  holder().TeamBNames = {"Cy"};
  engine.LoadScene("MM");
  engine.StepFrames(2);
  EXPECT_TRUE(Shown("Canvas/EnvironmentPicker"));
  EXPECT_TRUE(Shown("Canvas/EnvironmentPicker/ModeHint"));
  EXPECT_FALSE(Shown("Canvas/Home"));
  EXPECT_FALSE(holder().isModeSelection);
  EXPECT_THAT(holder().TeamANames, IsEmpty());
  EXPECT_THAT(holder().TeamBNames, IsEmpty());
}

TEST_F(MMHandlerTest, ChoosingALanguageMarksItsButtonAndIsAppliedAtTheNextStart) {
  OpenMenu();
  Tap("Canvas/TopBar/SettingsButton");
  Tap("Canvas/Settings/Languages/Language_3");
  // The button names count from 1 and the stored ID from 0, so Language_3 stores 2.
  EXPECT_EQ(engine.prefs().GetInt("languageID"), 2);
  EXPECT_EQ(menu().selectedFlagID, 2);
  EXPECT_EQ(Get<Text>("Canvas/Settings/LanguageName").text(), "Français");
  EXPECT_EQ(Get<Image>("Canvas/Settings/LanguageFlag").activeSprite()->name, "language_fr");
  // Checks every button, not only the chosen one, so a mark or enlarged size left on another
  // language would be noticed.
  for (int i = 0; i < 5; ++i) {
    const std::string button = "Canvas/Settings/Languages/Language_" + std::to_string(i + 1);
    EXPECT_EQ(Object(button + "/Mark").activeSelf(), i == 2);
    EXPECT_FLOAT_EQ(Object(button).transform().localScale.x, i == 2 ? 1.5f : 1.075269f);
  }
  // Loading the menu afresh shows that the name and the mark are rebuilt from the stored ID.
  engine.LoadScene("MM");
  engine.StepFrames(2);
  EXPECT_EQ(Get<Text>("Canvas/Settings/LanguageName").text(), "Français");
  EXPECT_TRUE(Object("Canvas/Settings/Languages/Language_3/Mark").activeSelf());
}

// A stored index with no entry in the list it points into, and the message expected for it.
struct StoredIndexCase {
  const char* name;
  const char* key;
  int value;
  const char* logged;
};

class StoredIndexOutsideItsList : public testing::MenuScene, public ::testing::WithParamInterface<StoredIndexCase> {};

// The bad index must cost only the step that uses it: Home still opens, so the rest of the start
// has run. The stored value is left as it was, neither reset nor clamped. The case of -1 covers
// the lower end of the range.
TEST_P(StoredIndexOutsideItsList, SkipsTheStepThatNeedsItAndLogsIt) {
  const StoredIndexCase& c = GetParam();
  engine.prefs().SetInt(c.key, c.value);
  OpenMenu();
  EXPECT_TRUE(Shown("Canvas/Home"));
  EXPECT_TRUE(Logged(c.logged));
  EXPECT_EQ(engine.prefs().GetInt(c.key), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StoredIndexOutsideItsList,
    ::testing::Values(StoredIndexCase{"Language", "languageID", 99, "flagsName has no entry 99"},
                      StoredIndexCase{"NegativeLanguage", "languageID", -1, "flagsName has no entry -1"},
                      StoredIndexCase{"Flag", "SelectedFlagID", 16, "flagsSprites has no entry 16"},
                      StoredIndexCase{"Avatar", "playerIconID", 8, "playerIcons has no entry 8"}),
    [](const auto& info) { return info.param.name; });

TEST_F(MMHandlerTest, AChosenEnvironmentWithoutAGameplaySceneLoadsNothing) {
  OpenMenu();
  // The environments with a scene have the indices 0 to 3, so 4 is the first one past the end.
  holder().selectedEnvID = 4;
  menu().TriggerGameplay();
  // Six frames are enough for the loads in MenuSceneLoads to finish, so still being in the menu
  // means that no load was begun.
  engine.StepFrames(6);
  EXPECT_EQ(engine.activeScene().name(), "MM");
  EXPECT_FALSE(Shown("Canvas/LoadingScreen"));
  EXPECT_TRUE(Logged("envSceneName has no entry 4"));
}

TEST_F(MMHandlerTest, LinksAreOpenedByTheDeviceAndQuitEndsTheRun) {
  OpenMenu();
  Tap("Canvas/Home/RateButton");
  Tap("Canvas/Home/MoreGamesButton");
  // The device records the addresses it is asked to open, and ElementsAre checks their order as
  // well as their number.
  EXPECT_THAT(Device::Current().openedUrls,
              ElementsAre("https://kestrel-game.example/rate", "https://kestrel-game.example/more-games"));
  Tap("Canvas/Home/QuitButton");
  // Quitting shows up as a request on the engine, so the test itself can carry on and read it.
  EXPECT_TRUE(engine.quitRequested());
}

// A button that leaves the menu and the scene it should lead to. fromWeaponStore is set where the
// button lies on the weapon store screen, which must be reached before the tap.
struct LoadCase {
  const char* name;
  bool fromWeaponStore;
  const char* button;
  const char* scene;
};

class MenuSceneLoads : public testing::MenuScene, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(MenuSceneLoads, ShowTheLoadingPanelAndReplaceTheMenu) {
  const LoadCase& c = GetParam();
  OpenMenu();
  if (c.fromWeaponStore) WalkToWeaponStore();
  Tap(c.button);
  // Checked before any frame is stepped, so the panel has to appear with the tap itself and not
  // with the load.
  EXPECT_TRUE(Shown("Canvas/LoadingScreen"));
  engine.StepFrames(6);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), c.scene);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MenuSceneLoads,
    ::testing::Values(LoadCase{"Store", true, "Canvas/WeaponStore/StoreButton", "WeaponSelection"},
                      LoadCase{"Training", false, "Canvas/Home/TrainingButton", "WarhouseEnvironment"},
                      LoadCase{"QuickPlay", false, "Canvas/Home/QuickPlayButton", "GamePlay_Env_1"}),
    [](const auto& info) { return info.param.name; });

TEST_F(MMHandlerTest, TheDemonstrationMissionStartsOnItsFirstLevelAndMarksTheTutorial) {
  OpenMenu();
  // A level left from an earlier choice; the mission must start on 0 whatever was selected before.
  holder().selectedLevelID = 5;
  Tap("Canvas/Home/TrainingButton");
  // Read right after the tap, without a step, so both values are set before the gameplay scene
  // takes over.
  EXPECT_EQ(holder().selectedLevelID, 0);
  EXPECT_EQ(engine.prefs().GetInt("MMTutorial"), 1);
}

TEST_F(MMHandlerTest, TheDirectStartHappensOnce) {
  // Marks the direct start as already used. Without this mark the same button loads
  // GamePlay_Env_1, as the QuickPlay case above shows; with it neither the loading panel nor a new
  // scene may appear.
  engine.prefs().SetInt("isOnce", 1);
  OpenMenu();
  Tap("Canvas/Home/QuickPlayButton");
  EXPECT_FALSE(Shown("Canvas/LoadingScreen"));
  engine.StepFrames(6);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "MM");
}

}  // namespace
}  // namespace kestrel
