// A team match from a fresh start through the menu's line-up, a whole match between the bots
// and the player, and the result screen back to the menu's environment picker, on the game's
// real content.
#include <gtest/gtest.h>

#include <algorithm>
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
constexpr const char* kResult = "TeamMatchSetUp/TeamMatch/TeamMatchCanvas/ResultScreen";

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
  EXPECT_EQ(match.teamAplayersData.size(), teamA);
  // The bots fight it out (the player stands still, dies and comes back) until a team has 45
  // kills or the clock runs out.
  ASSERT_TRUE(player.RunUntil([&] { return player.Shown(kResult); }, 620));
  const TDMTimeHandlerScript* clock = FindObjectOfType<TDMTimeHandlerScript>();
  ASSERT_TRUE(clock);
  EXPECT_TRUE(std::max(match.TeamAKills, match.TeamBKills) >= 45 || clock->timesUp);
  EXPECT_GT(match.TeamAKills + match.TeamBKills, 0) << "the bots fought";
  EXPECT_EQ(Time::timeScale(), 0);
  const int paid = match.TeamAKills > match.TeamBKills ? 5000 : match.TeamAKills < match.TeamBKills ? 2500 : 3500;
  player.RunUntil([] { return false; }, 1);  // the coin count-up
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), kFreshCoins - kFirstArenaFee + paid);
  EXPECT_EQ(PlayerPrefs::GetInt("isTDMPlayed"), 1);
  EXPECT_EQ(Text(std::string(kResult) + "/TeamATotal"), std::to_string(match.TeamAKills));
  ASSERT_TRUE(player.Tap(std::string(kResult) + "/BtnNext"));
  ASSERT_TRUE(player.WaitForScene("MM", 3));
  EXPECT_TRUE(player.Shown("Canvas/EnvironmentPicker"));
  EXPECT_FALSE(player.Shown("Canvas/Home"));
}

}  // namespace
}  // namespace kestrel
