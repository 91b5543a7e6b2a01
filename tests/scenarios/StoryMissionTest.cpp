// Story missions on the game's real content: the selection holder chooses a level, the
// gameplay scene of environment 1 opens, and a player fights through the level (and on level 10
// walks to its end spot) or stands still until the enemies kill it.
#include <gtest/gtest.h>

#include <string>

#include "core/MMStatsHolder.h"
#include "mission/GameManagerScript.h"
#include "mission/LevelData.h"
#include "mission/LevelPlacemenetManager.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "scenarios/GameplayPaths.h"
#include "scenarios/StoryPlayer.h"

namespace kestrel {
namespace {

using namespace testing::paths;

constexpr float kPaused = 0.00001f;

class StoryMission : public ::testing::Test {
 protected:
  // Level `levelID` of environment 1, with the weapon a new player starts with.
  void Open(int levelID) {
    ASSERT_EQ(ContentLibrary::Install(engine, KESTREL_SOURCE_DIR "/content"), "");
    PlayerPrefs::SetInt("EquipedWeaponID", 17);
    PlayerPrefs::SetInt("Env_1", 1);
    MMStatsHolder* holder = engine.CreateObject("MMStatsHolder").AddComponent<MMStatsHolder>();
    holder->envSceneName = {"GamePlay_Env_1", "GamePlay_Env_2", "GamePlay_Env_3", "GamePlay_Env_4"};
    holder->selectedEnvID = 0;
    holder->selectedLevelID = levelID;
    ASSERT_TRUE(engine.LoadScene(holder->envSceneName[0]));
    engine.Step();
    ASSERT_EQ(engine.activeScene().name(), "GamePlay_Env_1");
    manager = GameManagerScript::Instance;
    ASSERT_NE(manager, nullptr);
    engine.Step();
  }

  std::string Text(const std::string& path) { return engine.Find(path)->GetComponent<kestrel::Text>()->text(); }
  std::string Counter() { return Text(kCounter); }

  // Shoots until the counter shows every kill of the level, the player dies or two minutes pass;
  // the counter text of a cleared level.
  std::string FightUntilCleared(int total) {
    const std::string cleared = std::to_string(total) + "/" + std::to_string(total);
    player.FightUntil([&] { return Counter() == cleared; }, 120);
    return cleared;
  }

  Engine engine;
  testing::StoryPlayer player{engine};
  GameManagerScript* manager = nullptr;
};

// A base-clearing level: the last kill hands over to the victory celebration, which takes the
// first-person rig and the HUD away.
TEST_F(StoryMission, BriefedPlayerShootsEveryEnemyOfLevel3) {
  ASSERT_NO_FATAL_FAILURE(Open(2));
  EXPECT_TRUE(engine.Find("Canvas/DialoguePanel")) << "level 3 opens on the briefing";
  engine.Step();
  const LevelData* level = LevelPlacemenetManager::CurrentLevelData();
  ASSERT_NE(level, nullptr) << "the level comes from its level file";
  EXPECT_FALSE(level->objective.empty());
  EXPECT_EQ(Text("Canvas/DialoguePanel/MissionObjective/ObjectiveText"), level->objective);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(engine.Find("GameDataSpawner")) << "the gameplay content is already up";
  EXPECT_TRUE(player.Shown(kHud)) << "and the HUD with it";
  EXPECT_EQ(Text(kLevelCounter), "Level : 3");
  const int total = LevelPlacemenetManager::Instance->EnemiesInLevel.at(2);
  ASSERT_GE(total, 4);
  EXPECT_EQ(Counter(), "0/" + std::to_string(total));

  ASSERT_TRUE(player.Tap(kStart));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  const int killsBefore = PlayerPrefs::GetInt("PlayerKills");
  const std::string cleared = FightUntilCleared(total);
  Ref<GameObject> rig = engine.FindWithTag("Player");
  ASSERT_TRUE(rig) << "the player died at " << Counter();
  EXPECT_EQ(Counter(), cleared);
  EXPECT_EQ(manager->totalKilledEnemies, total);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerKills"), killsBefore + total);
  EXPECT_TRUE(engine.Find("Canvas/WeaponPickHolder/WeaponPickUp")) << "a dropped weapon to pick up";
  EXPECT_TRUE(engine.Find("Env1_Layouts/Level_03/ExtractionFlare")) << "revealed once every enemy is dead";

  engine.RunFor(1.9);
  EXPECT_FALSE(player.Shown(kDancer)) << "the dancer comes two seconds after the last kill";
  EXPECT_TRUE(player.WaitUntilShown(kDancer, 0.2));
  EXPECT_FALSE(rig->activeSelf()) << "the first-person rig goes";
  EXPECT_FALSE(player.Shown(kHud));
}

// Level 10 is no base-clearing level: once its air drops are down the end spot appears, and
// walking into it hands over to the police chief, whose talk asks for the mission-complete
// screen five seconds before it opens.
TEST_F(StoryMission, Level10EndsWhenThePlayerReachesTheSpotRevealedAfterTheLastKill) {
  ASSERT_NO_FATAL_FAILURE(Open(9));
  EXPECT_TRUE(engine.Find("Canvas/Cutscenes/Cutscene_AirDrop"));
  EXPECT_FALSE(player.Shown(kHud)) << "no HUD over the cut-scene";
  ASSERT_TRUE(player.Tap(kSkip));
  engine.RunFor(1.1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  ASSERT_TRUE(player.Tap(kStart));
  const int total = LevelPlacemenetManager::Instance->EnemiesInLevel.at(9);
  engine.RunFor(2);
  EXPECT_EQ(Text(kRadioText), "Destroy " + std::to_string(total) + " Air Drops");
  const std::string cleared = FightUntilCleared(total);
  ASSERT_EQ(Counter(), cleared);
  engine.Step();
  ASSERT_TRUE(engine.Find("Env1_Layouts/Level_10/EndSpot")) << "revealed once every enemy is dead";

  Ref<GameObject> rig = engine.FindWithTag("Player");
  EXPECT_TRUE(player.WalkTo({6, 0, 0}, 20)) << "round the cover";
  player.WalkTo({0, 0, 20}, 20);
  ASSERT_TRUE(rig);
  EXPECT_FALSE(rig->activeSelf()) << "control is taken away at the spot";
  EXPECT_TRUE(engine.Find("Env1_Layouts/Level_10/EndSpot/ChiefTalk"));
  engine.RunFor(8.9);
  EXPECT_FALSE(player.Shown(kComplete));
  EXPECT_TRUE(player.WaitUntilShown(kComplete, 0.3)) << "four seconds of talk, then five of the screen's delay";
  EXPECT_FLOAT_EQ(Time::timeScale(), kPaused);
  EXPECT_EQ(Text(kComplete + std::string("/Kills")), std::to_string(total));
  EXPECT_FALSE(player.Shown(kDancer)) << "no celebration on a scripted ending";
  EXPECT_EQ(PlayerPrefs::GetInt("Env_1"), 1) << "an older level than the newest playable one";
}

// The death sequence: the story HUD goes at once, the rest of it after 1.5 s, and the
// mission-failed screen opens 3 s after the death with the game paused.
TEST_F(StoryMission, PlayerWhoStandsStillIsKilled) {
  ASSERT_NO_FATAL_FAILURE(Open(5));
  ASSERT_TRUE(player.Tap(kStart));
  EXPECT_TRUE(player.RunUntil([&] { return !engine.FindWithTag("Player"); }, 90)) << "still alive after 90 s";
  EXPECT_NE(engine.FindWithTag("DeadPlayer"), nullptr);
  EXPECT_NE(engine.FindWithTag("MainCamera"), nullptr) << "the dead player's camera";
  EXPECT_EQ(manager->totalKilledEnemies, 0);
  EXPECT_FALSE(player.Shown("GameplayUI/HUD/SoloModeUI"));
  EXPECT_TRUE(player.Shown(kHud));

  engine.RunFor(1.5);
  EXPECT_FALSE(player.Shown(kHud));
  EXPECT_FALSE(player.Shown(kFailed));
  EXPECT_TRUE(player.WaitUntilShown(kFailed, 1.6));
  EXPECT_FLOAT_EQ(Time::timeScale(), kPaused);
  EXPECT_EQ(Text(kFailed + std::string("/Coins")), "0");
}

}  // namespace
}  // namespace kestrel
