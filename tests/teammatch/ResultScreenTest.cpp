/*
 * Checks what happens when a team match ends: the outcome and its coins, the frozen game, the
 * sorted player lists, the count-down back to the menu and the advert trigger. ResultWorld puts
 * the screen's component on the inactive result object of a TeamWorld and wires it to labels, rows
 * and sprites. A test then sets the kill totals and activates that object, which does the payout
 * and fills the screen at once. Because the screen sets the time scale to zero, what follows
 * depends on whether a step waits on real or game time.
 */
#include "teammatch/TDMVictoryDefeatScript.h"

#include <gtest/gtest.h>

#include "TeamWorld.h"
#include "adverts/AdsManager.h"
#include "core/MMStatsHolder.h"
#include "platform/Image.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "teammatch/DTMManagerScript.h"

namespace kestrel::testing {
namespace {

// The result screen on the world's result object, with four rows per team.
struct ResultWorld : TeamWorld {
  // The base constructor has already run the match's first frame. The result object is still
  // inactive, so the screen can be wired field by field before End wakes it.
  ResultWorld() {
    screen = result->AddComponent<TDMVictoryDefeatScript>();
    screen->dtmManager = manager;
    screen->taG = engine.CreateObject("Banner").AddComponent<Image>();
    screen->tagsSprites = {Flag("victory"), Flag("defeat"), Flag("draw")};
    screen->timer = engine.CreateObject("Timer").AddComponent<Text>();
    screen->loadingScreen = &engine.CreateObject("Loading");
    screen->loadingScreen->SetActive(false);
    hud = &engine.CreateObject("MatchHUD");
    screen->objToDisable = {hud};
    // Rows start hidden, so a row found active was shown by the screen. Team A's default roster
    // has three names, which leaves its fourth row unused.
    for (int i = 0; i < 4; ++i) {
      GameObject& a = engine.CreateObject("RowA");
      a.SetActive(false);
      screen->TeamAListHolder.emplace_back(&a);
      screen->teamAPlayersName.emplace_back(engine.CreateObject("NameA").AddComponent<Text>());
      screen->teamAPlayerskill.emplace_back(engine.CreateObject("KillsA").AddComponent<Text>());
      GameObject& b = engine.CreateObject("RowB");
      b.SetActive(false);
      screen->TeamBListHolder.emplace_back(&b);
      screen->teamBPlayersName.emplace_back(engine.CreateObject("NameB").AddComponent<Text>());
    }
  }
  // The totals must be set before the activation, because the screen judges the outcome as it is
  // activated.
  void End(int teamA, int teamB) {
    manager->TeamAKills = teamA;
    manager->TeamBKills = teamB;
    result->SetActive(true);
  }
  TDMVictoryDefeatScript* screen = nullptr;
  GameObject* hud = nullptr;
};

// One final score with the coins it adds, the banner sprite's name and the last clip heard. A draw
// has its own banner and payout but ends on the same clip name as the general win cue.
struct OutcomeCase {
  int teamA, teamB;
  int coins;
  std::string banner;
  std::string lastCue;
};

class Outcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(Outcome, PaysOnceAndShowsItsBanner) {
  const OutcomeCase& c = GetParam();
  ResultWorld world;
  PlayerPrefs::SetInt("haveCoins", 1000);
  world.End(c.teamA, c.teamB);
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 1000 + c.coins);
  EXPECT_EQ(world.screen->taG->overrideSprite->name, c.banner);
  EXPECT_EQ(world.Heard().back(), c.lastCue);
  // Neither the screen shown again nor the buttons pay a second time.
  world.result->SetActive(false);
  world.result->SetActive(true);
  world.screen->BtnNextTDMMatch();
  world.screen->TriggerAdsByID(0);
  // Ten steps of three seconds end at 30 s, so this also covers the automatic return to the menu.
  world.engine.RunFor(31);
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 1000 + c.coins);
  EXPECT_EQ(PlayerPrefs::GetInt("isTDMPlayed"), 1);
}

INSTANTIATE_TEST_SUITE_P(Totals, Outcome,
                         ::testing::Values(OutcomeCase{45, 30, 5000, "victory", "matchWin"},
                                           OutcomeCase{10, 45, 2500, "defeat", "loss"},
                                           OutcomeCase{12, 12, 3500, "draw", "win"},
                                           OutcomeCase{0, 0, 3500, "draw", "win"}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so a score
                           // of 45 to 30 becomes A45B30.
                           return "A" + std::to_string(info.param.teamA) + "B" + std::to_string(info.param.teamB);
                         });

TEST(ResultScreen, FreezesTheGameAndListsBothTeamsByKillsKeepingRosterOrderForTies) {
  ResultWorld world;
  // Index 2 is Cole, the last of team A's roster, so he can lead the list only if it is sorted.
  world.manager->teamAplayersData[2].playerKills = 4;
  // Ivo and Lun tie on 2 kills and Rex and Kai on 0. Sorting by kills while keeping roster order
  // within a tie gives Ivo, Lun, Rex, Kai.
  world.manager->teamBplayersData[1].playerKills = 2;
  world.manager->teamBplayersData[3].playerKills = 2;
  world.End(4, 4);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_FALSE(world.hud->activeSelf());
  EXPECT_EQ(world.screen->teamAPlayersName[0]->text(), "Cole");
  EXPECT_EQ(world.screen->teamAPlayersName[1]->text(), "Ava") << "0 kills each: roster order";
  EXPECT_EQ(world.screen->teamAPlayersName[2]->text(), "Me");
  EXPECT_EQ(world.screen->teamAPlayerskill[0]->text(), "4");
  EXPECT_TRUE(world.screen->TeamAListHolder[2]->activeSelf());
  EXPECT_FALSE(world.screen->TeamAListHolder[3]->activeSelf()) << "three members, three rows";
  std::vector<std::string> teamB;
  for (Text* name : {world.screen->teamBPlayersName[0].get(), world.screen->teamBPlayersName[1].get(),
                     world.screen->teamBPlayersName[2].get(), world.screen->teamBPlayersName[3].get()})
    teamB.push_back(name->text());
  EXPECT_EQ(teamB, (std::vector<std::string>{"Ivo", "Lun", "Rex", "Kai"}));
}

TEST(ResultScreen, CountsDownTenStepsOfThreeRealSecondsThenGoesBackToThePicker) {
  ResultWorld world;
  world.End(1, 0);
  // The opening text ends in a full stop and the later ones do not; the comparisons are exact.
  EXPECT_EQ(world.screen->timer->text(), "10 Sec.");
  world.engine.RunFor(2.9);
  EXPECT_EQ(world.screen->timer->text(), "10 Sec.");
  world.engine.RunFor(0.2);
  EXPECT_EQ(world.screen->timer->text(), "9 Sec");
  // 27.1 s: nine steps have passed, taking 10 down to 1. The tenth, at 30 s, leaves the screen.
  world.engine.RunFor(24);
  EXPECT_EQ(world.screen->timer->text(), "1 Sec");
  EXPECT_FALSE(world.holder->isModeSelection);
  world.engine.RunFor(3);
  EXPECT_TRUE(world.holder->isModeSelection) << "the menu opens on the environment picker";
}

TEST(ResultScreen, TheNextElementShowsAtOnceTheFirstTimeOnlyAndLaterWaitsOnGameTime) {
  ResultWorld world;
  GameObject& next = world.engine.CreateObject("Next");
  next.SetActive(false);
  world.screen->tBtnNext = &next;
  world.End(1, 0);
  world.screen->TriggerAdsByID(3);
  EXPECT_TRUE(next.activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("tdmBtnNext"), 1);
  // Hidden again, so that a second showing could be noticed. The first call has set the
  // preference, which sends this one down the delayed path.
  next.SetActive(false);
  world.screen->TriggerAdsByID(3);
  // Ten seconds of real time add nothing to game time while the scale is zero.
  world.engine.RunFor(10);
  EXPECT_FALSE(next.activeSelf()) << "the game is frozen: the delayed call stays pending";
}

// The screen's advert is the interstitial of a mission's success; without the advert service the
// screen goes on all the same.
TEST(ResultScreen, TheAdvertTriggerAsksForTheSuccessInterstitial) {
  for (bool present : {true, false}) {
    SCOPED_TRACE(present);
    ResultWorld world;
    world.engine.SetAdServicePresent(present);
    int shown = 0;
    // Counts the one expected placement, so an advert shown for another would leave the count at
    // zero.
    world.engine.ads().OnInterstitialShown([&](int placement) { shown += placement == 4; });
    world.engine.CreateObject("AdsManager").AddComponent<AdsManager>();
    world.engine.RunFor(2);
    world.End(1, 0);
    world.screen->TriggerAdsByID(0);
    EXPECT_EQ(shown, present ? 1 : 0);
    // Set in both rounds: the trigger finishes its own work whether or not an advert could be
    // shown.
    EXPECT_EQ(PlayerPrefs::GetInt("tdmBtnNext"), 1);
  }
}

}  // namespace
}  // namespace kestrel::testing
