// A story mission with the consumables on the game's real content: level 5 of environment 1,
// whose two cartons each carry the code that pays 500 coins. The player drops a grenade at its
// feet as a dog closes in, heals the blast's harm with a kit, breaks the cartons and clears the
// base; the store keeps what was spent.
#include <gtest/gtest.h>

#include <string>

#include "core/MMStatsHolder.h"
#include "mission/GameManagerScript.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/kits/CreatureDamage.h"
#include "player/playercontroller.h"
#include "scenarios/GameplayPaths.h"
#include "scenarios/StoryPlayer.h"

namespace kestrel {
namespace {

using namespace testing::paths;

constexpr const char* kKitButton = "GameplayUI/HUD/BtnHealthKit";
constexpr const char* kGrenadeButton = "GameplayUI/HUD/BtnGrenade";

class ConsumablesPlaytest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ContentLibrary::Install(engine, KESTREL_SOURCE_DIR "/content"), "");
    PlayerPrefs::SetInt("EquipedWeaponID", 17);
    PlayerPrefs::SetInt("Env_1", 5);
    PlayerPrefs::SetInt("haveCoins", 1000);
    PlayerPrefs::SetInt("haveHealthKit", 1);
    PlayerPrefs::SetInt("haveGrenades", 2);
    MMStatsHolder* holder = engine.CreateObject("MMStatsHolder").AddComponent<MMStatsHolder>();
    holder->envSceneName = {"GamePlay_Env_1", "GamePlay_Env_2", "GamePlay_Env_3", "GamePlay_Env_4"};
    holder->selectedLevelID = 4;
    ASSERT_TRUE(engine.LoadScene("GamePlay_Env_1"));
    engine.StepFrames(2);
    ASSERT_NE(GameManagerScript::Instance, nullptr);
  }

  std::string Text(const std::string& path) { return engine.Find(path)->GetComponent<kestrel::Text>()->text(); }

  CreatureDamage* DogWithin(float metres) {
    GameObject* me = engine.FindWithTag("Player");
    if (!me) return nullptr;
    for (CreatureDamage* dog : engine.FindObjectsOfType<CreatureDamage>())
      if (!dog->iskillonce && glm::distance(dog->transform().position(), me->transform().position()) < metres) return dog;
    return nullptr;
  }

  Engine engine;
  testing::StoryPlayer player{engine};
};

TEST_F(ConsumablesPlaytest, AGrenadeKillsADogAKitHealsTheCartonsPayAndTheStoreKeepsTheSpentCounts) {
  // The air-drop level opens on its cut-scene, then the briefing.
  if (player.WaitUntilShown(kSkip, 2)) {
    ASSERT_TRUE(player.Tap(kSkip));
  }
  if (player.WaitUntilShown(kStart, 5)) {
    ASSERT_TRUE(player.Tap(kStart));
  }
  EXPECT_EQ(Text(kGrenadeButton + std::string("/Count")), "2");
  EXPECT_EQ(Text(kKitButton + std::string("/Count")), "1");

  // The first dog runs up to the player, who stands still and looks at its own feet.
  ASSERT_TRUE(player.RunUntil([&] { return DogWithin(2.5f) != nullptr; }, 60)) << "a dog comes near";
  Ref<CreatureDamage> dog = DogWithin(2.5f);
  GameObject* me = engine.FindWithTag("Player");
  ASSERT_TRUE(player.LookAt(me->transform().position() + me->transform().forward() * 0.6f, 2));
  ASSERT_TRUE(player.Tap(kGrenadeButton));
  EXPECT_EQ(PlayerPrefs::GetInt("haveGrenades"), 1);
  const int killsBefore = GameManagerScript::Instance->totalKilledEnemies;
  ASSERT_TRUE(player.RunUntil([&] { return !dog || dog->iskillonce; }, 4)) << "the grenade's blast kills the dog";
  EXPECT_EQ(GameManagerScript::Instance->totalKilledEnemies, killsBefore + 1);

  playercontroller* rig = engine.FindWithTag("Player")->GetComponent<playercontroller>();
  ASSERT_LT(rig->hitpoints, rig->maxhitpoints) << "the blast and the bites hurt";
  const float hurt = rig->hitpoints;
  ASSERT_TRUE(player.Tap(kKitButton));
  engine.StepFrames(6);
  EXPECT_GE(rig->hitpoints, hurt + 100) << "at least one step of 100";
  EXPECT_EQ(PlayerPrefs::GetInt("haveHealthKit"), 0);
  EXPECT_EQ(Text(kKitButton + std::string("/Count")), "0");

  const int total = GameManagerScript::Instance->totalInLevelEnemyCount();
  const std::string cleared = std::to_string(total) + "/" + std::to_string(total);
  ASSERT_TRUE(player.FightUntil([&] { return Text(kCounter) == cleared; }, 120)) << Text(kCounter);
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 2000) << "two cartons of 500 coins, before the result pays";
  ASSERT_TRUE(player.WaitUntilShown(kComplete, 60));
  EXPECT_EQ(PlayerPrefs::GetInt("haveHealthKit"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("haveGrenades"), 1);
}

}  // namespace
}  // namespace kestrel
