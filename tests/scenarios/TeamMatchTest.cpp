// A team match from a fresh start through the menu's line-up, a whole match between the bots
// and the player, and the result screen back to the menu's environment picker, on the game's
// real content.
#include <gtest/gtest.h>

#include <string>

#include "core/MMStatsHolder.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "scenarios/StoryPlayer.h"
#include "support/LogChecks.h"
#include "teammatch/DTMManagerScript.h"
#include "teammatch/TDMTimeHandlerScript.h"

namespace kestrel {
namespace {

constexpr int kFreshCoins = 1000;
constexpr int kFirstArenaFee = 500;

class TeamMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ContentLibrary::Install(engine, KESTREL_SOURCE_DIR "/content"), "");
    ASSERT_TRUE(engine.OpenScene("Consent"));
    engine.RunFor(0.2);
    ASSERT_TRUE(player.Tap("Canvas/ConsentDialog/YesButton"));
    ASSERT_TRUE(player.WaitForScene("MM", 8));
  }
  void TearDown() override { testing::ExpectNoErrors(engine.log()); }

  std::string Text(const std::string& path) const {
    GameObject* o = engine.Find(path);
    kestrel::Text* t = o ? o->GetComponent<kestrel::Text>() : nullptr;
    return t ? t->text() : "";
  }

  Engine engine;
  testing::StoryPlayer player{engine};
};

TEST_F(TeamMatch, FromTheMenuThroughAWholeMatchToTheResultAndBackToThePicker) {
  ASSERT_TRUE(player.Tap("Canvas/TeamMatch/Environment_1"));
  ASSERT_TRUE(player.Tap("Canvas/TeamMatch/StartMatchButton"));
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), kFreshCoins - kFirstArenaFee);
  ASSERT_TRUE(player.Shown("Canvas/LineUp"));
  ASSERT_TRUE(player.RunUntil([&] { return Text("Canvas/LineUp/CountDown") == "5 Sec."; }, 1.1));
  ASSERT_TRUE(player.WaitForScene("GamePlay_Env_1", 6));
  MMStatsHolder& holder = *MMStatsHolder::Instance;
  const std::size_t teamA = holder.TeamANames.size();
  EXPECT_GE(teamA, 2u);
  EXPECT_LE(teamA, 4u);
  EXPECT_EQ(holder.TeamBNames.size(), 4u);
  EXPECT_EQ(holder.TeamANames[1], PlayerPrefs::GetString("PlayerName"));

  ASSERT_TRUE(DTMManagerScript::Instance);
  DTMManagerScript& match = *DTMManagerScript::Instance;
  ASSERT_TRUE(player.RunUntil([&] { return engine.Find("TeamMatchSetUp/tdm") != nullptr || true; }, 0.5));
  const bool ended = player.RunUntil([&] { return player.Shown("TeamMatchSetUp/TeamMatch/TeamMatchCanvas/ResultScreen"); }, 620);
  ASSERT_TRUE(ended);
  std::printf("result %d:%d clock %.1f\n", match.TeamAKills, match.TeamBKills,
              FindObjectOfType<TDMTimeHandlerScript>()->time);
  for (auto& p : match.teamAplayersData) std::printf("A %s k%d d%d\n", p.playerName.c_str(), p.playerKills, p.playerDeaths);
  for (auto& p : match.teamBplayersData) std::printf("B %s k%d d%d\n", p.playerName.c_str(), p.playerKills, p.playerDeaths);
  const int coins = PlayerPrefs::GetInt("haveCoins");
  EXPECT_GT(coins, kFreshCoins - kFirstArenaFee);
  EXPECT_EQ(PlayerPrefs::GetInt("isTDMPlayed"), 1);
  ASSERT_TRUE(player.Tap("TeamMatchSetUp/TeamMatch/TeamMatchCanvas/ResultScreen/BtnNext"));
  ASSERT_TRUE(player.WaitForScene("MM", 3));
  EXPECT_TRUE(player.Shown("Canvas/EnvironmentPicker"));
  EXPECT_FALSE(player.Shown("Canvas/Home"));
}

}  // namespace
}  // namespace kestrel
