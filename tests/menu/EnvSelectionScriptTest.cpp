/*
 * Tests the choice of an environment for a team match and the payment of its fee. A tap only
 * selects, provided that the balance covers the fee; AmountTDMReduct or the start button then
 * takes the coins. The tests go through the real menu scene and compare the panel, the stored
 * balance and the holder that carries the choice into the match.
 */
#include "menu/EnvSelectionScript.h"

#include <gtest/gtest.h>

#include "core/MMStatsHolder.h"
#include "menu/MenuScene.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace kestrel {
namespace {

// The team-match panel of the home screen; the fees are 500, 1000, 1500 and 2000 coins.
struct TeamMatchChoice : testing::MenuScene {
  // Starts each test with environment 0 and its fee of 500 chosen, which is the state a refused
  // choice has to fall back on.
  void SetUp() override {
    MenuScene::SetUp();
    OpenMenu();
    Tap("Canvas/TeamMatch/Environment_1");
  }
  EnvSelectionScript& choice() { return Get<EnvSelectionScript>("Canvas/TeamMatch"); }
  // Takes a zero-based index, while the object names count from 1. Each call also checks that the
  // button's picture agrees with its border, so the two cannot drift apart unnoticed.
  bool Chosen(int environment) {
    const std::string path = "Canvas/TeamMatch/Environment_" + std::to_string(environment + 1);
    const bool border = Shown(path + "/Border");
    EXPECT_EQ(Get<Image>(path).sprite->name, border ? "team_environment_selected" : "team_environment");
    return border;
  }
};

struct BalanceCase {
  const char* name;
  int balance;
  bool chosen;
};

class Balances : public TeamMatchChoice, public ::testing::WithParamInterface<BalanceCase> {};

// Environment_2 has index 1 and costs 1000. A balance equal to the fee is enough; 999 leaves index
// 0 and its 500 in place. The balance itself must not change, as choosing is not paying.
TEST_P(Balances, AllowTheChoiceOnlyWhenTheyPayTheFee) {
  const BalanceCase& c = GetParam();
  engine.prefs().SetInt("haveCoins", c.balance);
  Tap("Canvas/TeamMatch/Environment_2");
  EXPECT_EQ(Shown("Canvas/TeamMatch/NotEnoughCoins"), !c.chosen);
  EXPECT_EQ(holder().selectedEnvID, c.chosen ? 1 : 0);
  EXPECT_EQ(choice().playAmount, c.chosen ? 1000 : 500);
  EXPECT_EQ(Chosen(1), c.chosen);
  EXPECT_EQ(Chosen(0), !c.chosen) << "the previous choice stays";
  EXPECT_EQ(Logged("1000 Play Amount"), c.chosen);
  EXPECT_EQ(engine.prefs().GetInt("haveCoins"), c.balance);
}

INSTANTIATE_TEST_SUITE_P(Fee1000, Balances,
                         ::testing::Values(BalanceCase{"EqualToTheFee", 1000, true},
                                           BalanceCase{"OneCoinShort", 999, false}),
                         [](const auto& info) { return info.param.name; });

// The balance drops at once; the label counts down in ten steps, one every 0.05 seconds of real
// time at the soonest, on the holder, while the game is all but paused.
TEST_F(TeamMatchChoice, TheFeeIsTakenOnceAndCountedDownOnTheCoinLabel) {
  Tap("Canvas/TeamMatch/Environment_2");
  // At this scale 0.3 s of real time is only 0.00003 s of game time, so a countdown that waited on
  // game time would not move.
  engine.clock().timeScale = 0.0001;
  choice().AmountTDMReduct();
  EXPECT_EQ(engine.prefs().GetInt("haveCoins"), 0);
  EXPECT_TRUE(Logged("Reducting"));
  EXPECT_EQ(Get<Text>("Canvas/Home/Coins").text(), "1000");
  // At 0.05 s a step about six of the ten steps are done by now, so the label must be between its
  // two ends. The 0.5 s that follow cover the rest.
  engine.RunFor(0.3);
  const std::string midway = Get<Text>("Canvas/Home/Coins").text();
  EXPECT_NE(midway, "1000");
  EXPECT_NE(midway, "0");
  engine.RunFor(0.5);
  EXPECT_EQ(Get<Text>("Canvas/Home/Coins").text(), "0");
  choice().AmountTDMReduct();
  EXPECT_EQ(engine.prefs().GetInt("haveCoins"), 0) << "a second confirmation takes nothing";
}

TEST_F(TeamMatchChoice, AFeeTheBalanceCanNoLongerPayIsNotTaken) {
  Tap("Canvas/TeamMatch/Environment_2");
  // The balance falls after the choice was accepted, so the fee of 1000 has to be checked again
  // when it is taken.
  engine.prefs().SetInt("haveCoins", 300);
  choice().AmountTDMReduct();
  EXPECT_EQ(engine.prefs().GetInt("haveCoins"), 300);
  EXPECT_TRUE(Shown("Canvas/TeamMatch/NotEnoughCoins"));
}

// The line-up then loads the match when its count-down ends.
TEST_F(TeamMatchChoice, StartingTheMatchPaysAndOpensTheLineUpInTeamMode) {
  Tap("Canvas/TeamMatch/Environment_2");
  Tap("Canvas/TeamMatch/StartMatchButton");
  EXPECT_EQ(engine.prefs().GetInt("haveCoins"), 0);
  EXPECT_TRUE(Shown("Canvas/LineUp"));
  engine.RunFor(6.1);
  // Scene names count from 1 and the holder from 0, so index 1 goes with "GamePlay_Env_2". The
  // holder's values outlive the menu scene.
  EXPECT_EQ(engine.activeScene().name(), "GamePlay_Env_2");
  EXPECT_EQ(holder().selectedMode, GameMode::TeamDeathmatch);
  EXPECT_EQ(holder().selectedEnvID, 1);
}

}  // namespace
}  // namespace kestrel
