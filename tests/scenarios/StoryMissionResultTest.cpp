// A story mission from a fresh start to its result and back to the main menu, on the game's
// real content: the consent, the splash, the menu's walk to a level, the cut-scene and the
// briefing, the fight, the result screen with its payment, and the way out through the
// screen's buttons.
#include <gtest/gtest.h>

#include <string>

#include "core/MMStatsHolder.h"
#include "mission/GameManagerScript.h"
#include "support/LogChecks.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "scenarios/GameplayPaths.h"
#include "scenarios/StoryPlayer.h"

namespace kestrel {
namespace {

using namespace testing::paths;

constexpr int kFreshCoins = 1000;
constexpr float kPaused = 0.00001f;
const char* const kLevelButtons = "Canvas/LevelSelection/LevelScroll/LevelHolder/Level_";

class StoryMissionResult : public ::testing::Test {
 protected:
  // A first start: the consent is given and the splash leads to the main menu.
  void SetUp() override {
    ASSERT_EQ(ContentLibrary::Install(engine, KESTREL_SOURCE_DIR "/content"), "");
    // A player who has been through the menu tutorial: the menu has its normal buttons.
    engine.prefs().SetInt("MMTutorial", 1);
    ASSERT_TRUE(engine.OpenScene("Consent"));
    engine.RunFor(0.2);
    ASSERT_TRUE(player.Tap("Canvas/ConsentDialog/YesButton"));
    ASSERT_TRUE(player.WaitForScene("MM", 8));
    ASSERT_EQ(PlayerPrefs::GetInt("haveCoins"), kFreshCoins);
    ASSERT_EQ(PlayerPrefs::GetInt("Env_1"), 1);
  }

  // A scene field pointing nowhere, a binding to an unknown method, a list index outside its
  // list: the game logs them as errors and goes on, so they show here.
  void TearDown() override {
    testing::ExpectNoErrors(engine.log());
  }

  // Play, the weapon store, environment `env`, level `number` (both counted from 1); levels 1
  // and 2 open on a cut-scene, which the player skips, and then the briefing.
  void PlayLevelFromMenu(int env, int number) {
    const std::string environment = "Canvas/EnvironmentPicker/Environment_" + std::to_string(env);
    for (const std::string& button : {std::string("Canvas/Home/PlayButton"), std::string("Canvas/StoreBar/NextButton"),
                                      environment, std::string("Canvas/EnvironmentPicker/NextButton"),
                                      kLevelButtons + std::to_string(number)})
      ASSERT_TRUE(player.Tap(button));
    ASSERT_TRUE(player.WaitForScene("GamePlay_Env_" + std::to_string(env), 2));
    ASSERT_NO_FATAL_FAILURE(PassTheGate());
  }

  void PassTheGate() {
    ASSERT_TRUE(player.Tap(kSkip));
    ASSERT_TRUE(player.WaitUntilShown(kStart, 1.2));
    ASSERT_TRUE(player.Tap(kStart));
  }

  // Fights level 1 to its last kill; the celebration then ends in the mission-complete screen.
  void WinLevel1() {
    ASSERT_TRUE(player.FightUntil([&] { return Text(kCounter) == "4/4"; }, 60)) << "the player died";
    ASSERT_TRUE(player.WaitUntilShown(kDancer, 2.2));
    EXPECT_FALSE(player.Shown(kHud)) << "the scene's UI manager hides the HUD for the dance";
    ASSERT_TRUE(player.WaitUntilShown(kComplete, 15));
    timeAtResult = Text(kTimer);
  }

  // A reload of the active scene: a new mission manager, and the scene's first frame.
  bool WaitForReload() {
    Ref<GameManagerScript> before = GameManagerScript::Instance;
    if (!player.RunUntil([&] { return GameManagerScript::Instance && GameManagerScript::Instance != before; }, 2))
      return false;
    engine.Step();
    return true;
  }

  int Kills() const { return GameManagerScript::Instance->totalKilledEnemies; }
  int Headshots() const { return GameManagerScript::Instance->totalHeadshot; }
  int Pay() const { return 400 * Kills() + 600 * Headshots(); }
  std::string Text(const std::string& path) const {
    GameObject* object = engine.Find(path);
    return object ? object->GetComponent<kestrel::Text>()->text() : "(not shown: " + path + ")";
  }
  // The count-up steps the label by a tenth every 0.05 s of real time.
  void ExpectResultLabels(const std::string& screen, int coins) {
    engine.RunFor(0.6);
    EXPECT_EQ(Text(screen + "/Kills"), std::to_string(Kills()));
    EXPECT_EQ(Text(screen + "/Headshots"), std::to_string(Headshots()));
    EXPECT_EQ(Text(screen + "/Coins"), std::to_string(coins));
    EXPECT_EQ(Text(screen + "/Time"), timeAtResult);
    EXPECT_NE(timeAtResult, "0 : 0");
  }

  Engine engine;
  testing::StoryPlayer player{engine};
  std::string timeAtResult;  // the mission timer when the result screen opened
};

// Level 1 won twice, the second time as an older level, then the next level and the menu.
TEST_F(StoryMissionResult, WinningTheNewestLevelOpensTheNextOneAndAReplayPaysWithoutRaisingIt) {
  ASSERT_NO_FATAL_FAILURE(PlayLevelFromMenu(1, 1));
  ASSERT_NO_FATAL_FAILURE(WinLevel1());
  const int firstPay = Pay();
  EXPECT_EQ(Kills(), 4);
  EXPECT_GT(Headshots(), 0) << "the aim is on the heads, so the headshot pay shows too";
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), kFreshCoins + firstPay);
  EXPECT_EQ(PlayerPrefs::GetInt("Env_1"), 2) << "level 2 is playable";
  EXPECT_FALSE(player.Shown(kFailed));
  EXPECT_TRUE(player.Shown(kComplete + std::string("/NativeAds"))) << "level 1 carries no item reward";
  ExpectResultLabels(kComplete, firstPay);

  ASSERT_TRUE(player.Tap(kComplete + std::string("/BtnRestart")));
  ASSERT_TRUE(WaitForReload());
  EXPECT_EQ(MMStatsHolder::Instance->selectedLevelID, 0);
  ASSERT_NO_FATAL_FAILURE(PassTheGate());
  ASSERT_NO_FATAL_FAILURE(WinLevel1());
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), kFreshCoins + firstPay + Pay());
  EXPECT_EQ(PlayerPrefs::GetInt("Env_1"), 2) << "a replayed older level raises nothing";

  ASSERT_TRUE(player.Tap(kComplete + std::string("/BtnNext")));
  ASSERT_TRUE(WaitForReload());
  EXPECT_EQ(MMStatsHolder::Instance->selectedLevelID, 1);
  EXPECT_TRUE(player.Shown("Env1_Layouts/Level_02"));
  EXPECT_TRUE(player.Shown("Canvas/Cutscenes/Cutscene_Level2"));
  ASSERT_TRUE(player.Tap(kSkip));
  ASSERT_TRUE(player.WaitUntilShown(kPauseButton, 1));
  EXPECT_EQ(Text(kLevelCounter), "Level : 2");

  ASSERT_TRUE(player.Tap(kPauseButton));
  ASSERT_TRUE(player.WaitUntilShown(kPauseMenuButton, 0.1));
  ASSERT_TRUE(player.Tap(kPauseMenuButton));
  ASSERT_TRUE(player.WaitForScene("MM", 2));
  const int coins = PlayerPrefs::GetInt("haveCoins");
  EXPECT_EQ(Text("Canvas/Home/Coins"), std::to_string(coins));
  ASSERT_NO_FATAL_FAILURE(PlayLevelFromMenu(1, 2)) << "level 2 can be chosen in the menu";
}

// The double reward: the video watched to the end pays twice the mission's coins on top of them,
// and the screen's label ends at what was paid in all.
TEST_F(StoryMissionResult, TheDoubleRewardVideoPaysAndTheLabelShowsWhatWasPaid) {
  ASSERT_NO_FATAL_FAILURE(PlayLevelFromMenu(1, 1));
  ASSERT_NO_FATAL_FAILURE(WinLevel1());
  const int firstPay = Pay();
  ExpectResultLabels(kComplete, firstPay);
  // The screen's interstitial covers it first.
  ASSERT_TRUE(player.RunUntil([&] { return !engine.ads().IsAdvertOnScreen(); }, 6));
  ASSERT_TRUE(engine.ads().IsRewardedVideoAvailable(1));
  ASSERT_TRUE(player.Tap(kComplete + std::string("/DoubleCash")));
  EXPECT_TRUE(engine.ads().IsAdvertOnScreen());
  ASSERT_TRUE(player.RunUntil([&] { return !engine.ads().IsAdvertOnScreen(); }, 16));
  engine.RunFor(0.6);
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), kFreshCoins + 3 * firstPay);
  EXPECT_EQ(Text(kComplete + std::string("/Coins")), std::to_string(3 * firstPay));
  EXPECT_FALSE(player.Shown(kComplete + std::string("/DoubleCash")));
}

// A device without the advert service: the menu, the mission and its result screen work, and the
// double-reward offer, left as the scene has it, pays nothing.
TEST_F(StoryMissionResult, WithoutTheAdvertServiceAMissionIsPlayedAndPaid) {
  engine.SetAdServicePresent(false);
  ASSERT_NO_FATAL_FAILURE(PlayLevelFromMenu(1, 1));
  ASSERT_NO_FATAL_FAILURE(WinLevel1());
  const int firstPay = Pay();
  ExpectResultLabels(kComplete, firstPay);
  ASSERT_TRUE(player.Tap(kComplete + std::string("/DoubleCash")));
  engine.RunFor(16);
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), kFreshCoins + firstPay);
  ASSERT_TRUE(player.Tap(kComplete + std::string("/BtnMainMenu")));
  ASSERT_TRUE(player.WaitForScene("MM", 2));
}

// Level 1 of environment 3 (five soldiers at once): two kills, then the player stands still
// until the rest have killed it.
TEST_F(StoryMissionResult, ALostMissionStillPaysForItsKillsAndRaisesNoCounter) {
  ASSERT_NO_FATAL_FAILURE(PlayLevelFromMenu(3, 1));
  ASSERT_TRUE(player.FightUntil([&] { return Kills() == 2; }, 60)) << "the player died first";
  ASSERT_TRUE(player.WaitUntilShown(kFailed, 90)) << "the enemies did not kill the player";
  timeAtResult = Text(kTimer);
  EXPECT_EQ(engine.FindWithTag("Player"), nullptr);
  EXPECT_FLOAT_EQ(Time::timeScale(), kPaused);
  EXPECT_FALSE(player.Shown(kComplete));
  EXPECT_FALSE(player.Shown(kDancer));
  const int pay = Pay();
  EXPECT_GT(Headshots(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), kFreshCoins + pay);
  EXPECT_EQ(PlayerPrefs::GetInt("Env_3"), 1);
  ExpectResultLabels(kFailed, pay);

  ASSERT_TRUE(player.Tap(kFailed + std::string("/BtnMainMenu")));
  ASSERT_TRUE(player.WaitForScene("MM", 2));
  EXPECT_EQ(Text("Canvas/Home/Coins"), std::to_string(kFreshCoins + pay));
  for (const char* counter : {"Env_1", "Env_2", "Env_3", "Env_4"})
    EXPECT_EQ(PlayerPrefs::GetInt(counter), 1) << counter;
}

}  // namespace
}  // namespace kestrel
