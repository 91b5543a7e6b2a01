/*
 * Tests DTMManagerScript in a TeamWorld, a match with three team-A and four team-B records. The
 * tests call the manager directly, or hurt or destroy an object and leave the rest to the game,
 * then move time on with RunFor and read scores, records, sounds and scene objects. Delays are
 * checked from both sides: nothing has happened 0.1 seconds before the moment, and the effect is
 * there 0.1 seconds after it.
 */
#include "teammatch/DTMManagerScript.h"

#include <gtest/gtest.h>

#include "TeamWorld.h"
#include "platform/Image.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/kits/AiHealth.h"
#include "platform/kits/WeaponFirer.h"
#include "player/playercontroller.h"
#include "teammatch/PlayerCompanionHandlerScript.h"
#include "teammatch/TDM_EnemyController.h"

namespace kestrel::testing {
namespace {

TEST(DTMManager, TheRostersBecomeRecordsAndThePlayersIdIsOnePastTeamA) {
  TeamWorld world;
  ASSERT_EQ(world.manager->teamAplayersData.size(), 3u);
  ASSERT_EQ(world.manager->teamBplayersData.size(), 4u);
  EXPECT_EQ(world.manager->teamAplayersData[2].playerID, 2);
  EXPECT_EQ(world.manager->teamAplayersData[2].playerName, "Cole");
  EXPECT_EQ(world.manager->teamBplayersData[3].playerFlagSprite->name, "flag_Lun");
  EXPECT_EQ(world.manager->teamAPos.size(), 2u);
  EXPECT_EQ(PlayerPrefs::GetInt("isTDMT"), 1);
  EXPECT_EQ(world.controller->hitpoints, 100);
  EXPECT_EQ(world.controller->maxhitpoints, 100);
  EXPECT_EQ(world.controller->playerHealthDiveder, 10);

  TeamWorld withFirer;  // a weapon firer in the scene takes the id
  GameObject& gun = withFirer.engine.CreateObject("Gun");
  auto* firer = gun.AddComponent<WeaponFirer>();
  // The firer was created after the world, so Start runs again to give it the id. Team A's records
  // have the ids 0 to 2, which makes the player's 3.
  withFirer.manager->Start();
  EXPECT_EQ(firer->playerID, 3);
}

TEST(DTMManager, LeadCuesPlayOnlyWhenTheTotalsWereEqual) {
  TeamWorld world;
  // Sounds heard while the world was set up are not counted.
  const std::size_t before = world.Heard().size();
  world.manager->DoIncrementInTeamAKills();
  EXPECT_EQ(world.teamAT->text(), "1");
  ASSERT_EQ(world.Heard().size(), before + 1);
  EXPECT_EQ(world.Heard().back(), "takingLead");
  // The totals were 1:0 before this kill, not equal, so drawing level brings no cue. The next kill
  // starts from 1:1 and does.
  world.manager->DoIncrementInTeamBKills();  // 1:1
  EXPECT_EQ(world.Heard().size(), before + 1);
  world.manager->DoIncrementInTeamBKills();  // 1:2
  EXPECT_EQ(world.teamBT->text(), "2");
  ASSERT_EQ(world.Heard().size(), before + 2);
  EXPECT_EQ(world.Heard().back(), "losingLead");
}

TEST(DTMManager, TheFortyFifthKillShowsTheResultTwoSecondsLater) {
  for (int team : {0, 1}) {
    TeamWorld world;
    auto score = [&] { team == 0 ? world.manager->DoIncrementInTeamAKills() : world.manager->DoIncrementInTeamBKills(); };
    for (int kill = 0; kill < 44; ++kill) score();
    // Three seconds is longer than the two-second delay, so a result wrongly scheduled by the 44th
    // kill would show here.
    world.engine.RunFor(3);
    EXPECT_FALSE(world.result->activeSelf()) << "44 kills, team " << team;
    score();
    world.engine.RunFor(1.9);
    EXPECT_FALSE(world.result->activeSelf()) << "team " << team;
    // This 46th kill comes 1.9 seconds after the 45th, so its own result would be due at 3.9. The
    // checks fall at 2.1 and 4.6 seconds, before and after that, and the result must stay shown
    // through both.
    score();  // a later kill schedules it again, harmlessly
    world.engine.RunFor(0.2);
    EXPECT_TRUE(world.result->activeSelf()) << "team " << team;
    world.engine.RunFor(2.5);
    EXPECT_TRUE(world.result->activeSelf());
  }
}

TEST(DTMManager, PerPlayerCountersFindTheRecordByIdAndIgnoreUnknownIds) {
  TeamWorld world;
  world.manager->IncreamntInTeamAKillsCounter(2);
  world.manager->IncreamntInTeamBDeathsCounter(0);
  world.manager->IncreamntInTeamAKillsCounter(3);   // the player's id: no record
  world.manager->IncreamntInTeamBKillsCounter(-1);
  EXPECT_EQ(world.manager->teamAplayersData[2].playerKills, 1);
  EXPECT_EQ(world.manager->teamBplayersData[0].playerDeaths, 1);
  // Two of the four calls name a known record, so the sum over both teams must be 2. An unknown id
  // that landed on some other record would raise it.
  int total = 0;
  for (const PlayerInfo& p : world.manager->teamAplayersData) total += p.playerKills + p.playerDeaths;
  for (const PlayerInfo& p : world.manager->teamBplayersData) total += p.playerKills + p.playerDeaths;
  EXPECT_EQ(total, 2);
}

TEST(DTMManager, TeamBBotsComeBackTenSecondsLaterTougherEachTime) {
  TeamWorld world;
  PlayerPrefs::SetInt("isTDMPlayed", 5);
  // The templates stand at the index of their id, so respawning 1 must bring back a bot with
  // companionID 1.
  world.manager->TDMEnemies = {&world.BotTemplate(1, 0, 100), &world.BotTemplate(1, 1, 100)};
  std::vector<float> health;
  for (int respawn = 0; respawn < 3; ++respawn) {
    world.manager->SpawnTeamBCompanion(1);
    world.engine.RunFor(9.9);
    EXPECT_TRUE(world.engine.FindObjectsOfType<TDM_EnemyController>().empty()) << "respawn " << respawn;
    world.engine.RunFor(0.2);
    auto bots = world.engine.FindObjectsOfType<TDM_EnemyController>();
    ASSERT_EQ(bots.size(), 1u);
    EXPECT_EQ(bots[0]->companionID, 1);
    const float x = bots[0]->transform().position().x;
    // Either team-B point may be chosen, so both positions pass.
    EXPECT_TRUE(x == 10 || x == 11) << "at a team-B point";
    health.push_back(bots[0]->GetComponent<AiHealth>()->health);
    // The next round begins by expecting no bot for 9.9 seconds, so this one must not be found any
    // more.
    bots[0]->gameObject().SetActive(false);  // out of the way without a second respawn
  }
  // From the template's 100 the first return gives 110, and each later one adds 30.
  EXPECT_EQ(health, (std::vector<float>{110, 140, 170}));
  EXPECT_EQ(world.manager->teamBplayersData[1].playerDeaths, 3);
}

TEST(DTMManager, ADestroyedCompanionReturnsAtATeamAPointWithItsNameAndFlag) {
  TeamWorld world;
  // The null keeps slot 2 for companion 2, as the places in the list follow the ids.
  world.manager->companionMembers = {&world.BotTemplate(0, 0), nullptr, &world.BotTemplate(0, 2)};
  GameObject& companion = world.Bot(0, 2);
  world.engine.Step();
  // The manager is not called here: destroying the companion must be enough to count the death and
  // bring it back.
  Destroy(&companion);
  world.engine.RunFor(9.9);
  EXPECT_TRUE(world.engine.FindObjectsOfType<PlayerCompanionHandlerScript>().empty());
  world.engine.RunFor(0.2);
  auto back = world.engine.FindObjectsOfType<PlayerCompanionHandlerScript>();
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0]->companionID, 2);
  EXPECT_EQ(back[0]->companionName->text(), "Cole");
  EXPECT_EQ(back[0]->companionFlag->overrideSprite->name, "flag_Cole");
  EXPECT_LT(back[0]->transform().position().x, -9);
  EXPECT_EQ(world.manager->teamAplayersData[2].playerDeaths, 1);
}

TEST(DTMManager, ThePlayersDeathScoresForTeamBAndThePlayerReturnsFiveSecondsLaterAtFullHealth) {
  TeamWorld world;
  // 130 differs from the 100 the player starts with, so the health after the return can only match
  // if it comes from the manager.
  world.manager->playerHealth = 130;
  GameObject& deadObject = world.engine.CreateObject("DeadPlayer");
  deadObject.SetTag("DeadPlayer");
  // A Ref turns false once its object is destroyed, which a plain pointer could not show.
  Ref<GameObject> dead = &deadObject;
  world.controller->Damage(500);
  world.engine.Step();  // the death step
  EXPECT_FALSE(world.player->activeSelf()) << "kept for the comeback";
  EXPECT_EQ(world.manager->TeamBKills, 1);
  // The player's id is 3, yet its record in the line-up is number 1, so the death has to be
  // counted there.
  EXPECT_EQ(world.manager->teamAplayersData[1].playerDeaths, 1) << "the player's line-up record";
  world.engine.RunFor(4.9);
  EXPECT_FALSE(world.player->activeSelf());
  world.engine.RunFor(0.2);
  EXPECT_TRUE(world.player->activeSelf());
  EXPECT_EQ(world.controller->hitpoints, 130);
  EXPECT_EQ(world.controller->maxhitpoints, 130);
  EXPECT_FALSE(dead) << "the dead-player object is gone";
  EXPECT_LT(world.player->transform().position().x, -9);
  // Checked again after the comeback, which must not score a second time.
  EXPECT_EQ(world.manager->TeamBKills, 1) << "one death, one kill";
}

}  // namespace
}  // namespace kestrel::testing
