// The line-up screen of the real main menu: the draw, the reveal into the holder, the
// count-down and the start button.
#include "teammatch/TDMPlayersHandlerScript.h"

#include <gtest/gtest.h>

#include "core/GameplayStatistic.h"
#include "core/MMStatsHolder.h"
#include "platform/Button.h"
#include "platform/ContentLibrary.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace kestrel::testing {
namespace {

// Opens the menu scene from the project's content and keeps a pointer to the line-up component
// while its screen is still inactive. A test starts the draw itself by activating the screen, so
// it can change the bot pool first.
class LineUp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ContentLibrary::Install(engine, KESTREL_SOURCE_DIR "/content"), "");
    engine.CreateObject("Statistics").AddComponent<GameplayStatistic>();
    ASSERT_TRUE(engine.OpenScene("MM"));
    engine.Step();
    GameObject* canvas = engine.activeScene().FindRoot("Canvas");
    GameObject* screen = canvas ? canvas->FindChild("LineUp") : nullptr;
    ASSERT_TRUE(screen && !screen->activeSelf());
    lineUp = screen->GetComponent<TDMPlayersHandlerScript>();
    ASSERT_TRUE(lineUp);
  }
  // The text of a shown label; none for a hidden one.
  std::string Text(const std::string& path) {
    // A hidden label gives a marker rather than an empty string, because a shown label can be
    // empty too, as the count-down is during its first second.
    GameObject* label = engine.Find(path);
    return label ? label->GetComponent<kestrel::Text>()->text() : "(hidden)";
  }
  MMStatsHolder& holder() { return *MMStatsHolder::Instance; }

  Engine engine;
  TDMPlayersHandlerScript* lineUp = nullptr;
};

TEST_F(LineUp, TeamAIsThePlayerSecondWithOneToThreeBotsAndTeamBIsFourBots) {
  // Team A's size varies between draws, hence the repeats. Each round ends by hiding the screen,
  // so that the next activation is a real change and draws again.
  for (int draw = 0; draw < 12; ++draw) {
    lineUp->gameObject().SetActive(true);
    const auto& a = lineUp->TeamAPlayers;
    // Fatal checks, because the lines below index a[1].
    ASSERT_GE(a.size(), 2u);
    ASSERT_LE(a.size(), 4u);
    EXPECT_EQ(a[1].playerID, 56);
    EXPECT_EQ(a[1].playerName, PlayerPrefs::GetString("PlayerName"));
    EXPECT_EQ(a[1].playerFlagSprite, lineUp->flages[std::size_t(PlayerPrefs::GetInt("SelectedFlagID"))]);
    EXPECT_EQ(a[1].playerKills + a[1].playerDeaths, 0);
    EXPECT_EQ(lineUp->TeamBPlayers.size(), 4u);
    lineUp->gameObject().SetActive(false);
  }
}

TEST_F(LineUp, RowsAreRevealedIntoTheHolderAndTheCountDownStartsTheMatch) {
  lineUp->BOTS.resize(1);  // a pool of one fills every bot place
  lineUp->gameObject().SetActive(true);
  const std::string bot = lineUp->BOTS[0].playerName;
  // With one bot in the pool, team A's size is the only thing left to chance, so later
  // expectations are worked out from it.
  const std::size_t teamA = lineUp->TeamAPlayers.size();
  EXPECT_TRUE(holder().TeamANames.empty());
  engine.RunFor(0.75);
  ASSERT_EQ(holder().TeamANames.size(), 1u);
  EXPECT_EQ(holder().TeamANames[0], bot);
  EXPECT_EQ(holder().TeamBNames.size(), 1u);
  EXPECT_EQ(Text("Canvas/LineUp/TeamA/Row_1/Kills"), std::to_string(lineUp->BOTS[0].playerKills));
  EXPECT_EQ(Text("Canvas/LineUp/CountDown"), "") << "the first text comes at one second";
  // 1.05 s since the screen opened: the count-down has its first text, but the player's row is
  // still to come.
  engine.RunFor(0.3);
  EXPECT_EQ(Text("Canvas/LineUp/CountDown"), "5 Sec.");
  EXPECT_EQ(Text("Canvas/LineUp/TeamA/Row_2/Deaths"), "(hidden)");
  engine.RunFor(0.4);
  EXPECT_EQ(Text("Canvas/LineUp/TeamA/Row_2/Deaths"), "0") << "the player's row";
  engine.RunFor(1.1);  // 2.55 s: team B is in, the start button shows
  EXPECT_EQ(holder().TeamBNames, std::vector<std::string>(4, bot));
  EXPECT_TRUE(engine.Find("Canvas/LineUp/StartButton"));
  // By now at most three of team A are in: a team of 2 gives 2, and teams of 3 or 4 give 3.
  EXPECT_EQ(holder().TeamANames.size(), std::min<std::size_t>(teamA, 3));
  // 5.05 s: the text drops by one each second from 5 at 1 s, so it reads 1 at 5 s.
  engine.RunFor(2.5);
  EXPECT_EQ(Text("Canvas/LineUp/CountDown"), "1 Sec.");
  EXPECT_EQ(holder().TeamANames.size(), teamA);
  // 6.15 s: the count has run out and the match scene is open.
  engine.RunFor(1.1);
  EXPECT_EQ(engine.activeScene().name(), "GamePlay_Env_1");
}

}  // namespace
}  // namespace kestrel::testing
