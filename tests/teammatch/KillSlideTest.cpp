/*
 * Tests how a bot's death becomes a row in the kill feed, a team score, a kill in the shooter's
 * record and, for the player's own kills, points in a pop-up. KillFeedWorld adds the needed
 * objects to a TeamWorld. A test first records who shot, then deals the damage, because the death
 * uses the shooter recorded by then; the last test calls the hook directly instead.
 */
#include "teammatch/TeamMatchHooks.h"

#include <gtest/gtest.h>

#include "TeamWorld.h"
#include "mission/KillGuiHandler.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/kits/AiHealth.h"
#include "platform/kits/AiHitZone.h"
#include "platform/kits/WeaponFirer.h"
#include "teammatch/DTMManagerScript.h"
#include "teammatch/TDMKillCalcScipt.h"

namespace kestrel::testing {
namespace {

// A match with the player's weapon firer, the kill feed and the points pop-up.
struct KillFeedWorld : TeamWorld {
  KillFeedWorld() {
    PlayerPrefs::SetString("PlayerName", "Me");
    firer = engine.CreateObject("Gun").AddComponent<WeaponFirer>();
    // Start runs again because the firer was created after the world; this gives it the player's
    // id.
    manager->Start();
    GameObject& feedObject = engine.CreateObject("KillFeed");
    feed = feedObject.AddComponent<KillGuiHandler>();
    // The three lists run in parallel: the same index in each is one row. Rows start inactive, so
    // a test can tell whether one was used.
    for (int row = 0; row < 3; ++row) {
      GameObject& r = engine.CreateObject("Row");
      r.SetActive(false);
      feed->killHolder.emplace_back(&r);
      feed->killBy.emplace_back(engine.CreateObject("By").AddComponent<Text>());
      feed->killPerson.emplace_back(engine.CreateObject("Person").AddComponent<Text>());
    }
    GameObject& holder = engine.CreateObject("PointAdderHolder");
    holder.SetTag("PointAdderHolder");
    GameObject& popup = engine.CreateObject("Points");
    popup.SetParent(&holder);
    // Hidden at first, so that finding it active proves a kill showed it.
    popup.SetActive(false);
    points = popup.AddComponent<TDMKillCalcScipt>();
    points->damagePointTM = engine.CreateObject("PointsText").AddComponent<Text>();
  }

  // A bot of `team` with a hit zone, as the kit builds it.
  AiHitZone& Zone(int team, int companionID) {
    GameObject& bot = Bot(team, companionID, 30);
    GameObject& zone = engine.CreateObject("Zone");
    zone.SetParent(&bot);
    auto* hitZone = zone.AddComponent<AiHitZone>();
    // The zone passes its hits on to the health of the bot it belongs to, so the two are linked by
    // hand.
    hitZone->healthComponent = bot.GetComponent<AiHealth>();
    return *hitZone;
  }
  // The killer's name comes first, then the victim's.
  std::pair<std::string, std::string> Slide(int row) {
    return {feed->killBy[std::size_t(row)]->text(), feed->killPerson[std::size_t(row)]->text()};
  }

  WeaponFirer* firer = nullptr;
  KillGuiHandler* feed = nullptr;
  TDMKillCalcScipt* points = nullptr;
};

TEST(KillSlide, ThePlayersKillNamesThePlayerCountsForTeamAAndShowsThePoints) {
  KillFeedWorld world;
  ASSERT_EQ(world.firer->playerID, 3);
  AiHitZone& zone = world.Zone(1, 2);
  AiHealth& health = *zone.healthComponent;
  // 3 is the player's id, one past the last team-A record, and marks the shot as the player's own.
  health.hitBy = world.firer->playerID;  // the firer's shot
  zone.Hit(50);
  zone.Hit(50);  // a dead bot scores nothing more
  EXPECT_EQ(world.Slide(0), std::make_pair(std::string("Me"), std::string("Kai")));
  EXPECT_EQ(world.manager->TeamAKills, 1);
  // The id 3 has no record of its own, so the kill is counted in record 1, the player's place in
  // the line-up.
  EXPECT_EQ(world.manager->teamAplayersData[1].playerKills, 1) << "the player's line-up record";
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerKills"), 1);
  EXPECT_TRUE(world.points->gameObject().activeSelf());
  EXPECT_EQ(world.points->damagePointTM->text(), "50+");

  AiHitZone& second = world.Zone(1, 0);
  second.healthComponent->hitBy = 3;
  second.Hit(50);
  // Points add up over kills, 50 and then 100, while the feed moves on to its next row.
  EXPECT_EQ(world.points->damagePointTM->text(), "100+");
  EXPECT_EQ(world.Slide(1), std::make_pair(std::string("Me"), std::string("Rex")));
}

TEST(KillSlide, BotsKillsNameBothSidesAndScoreForTheKillersTeam) {
  KillFeedWorld world;
  AiHitZone& teamBBot = world.Zone(1, 1);
  // The id is looked up in the team opposing the victim: 0 against a team-B bot is Ava, and 3
  // against a companion below is Lun.
  teamBBot.RecordhitByEnemyID(0);  // Ava's bullet
  teamBBot.Hit(50);
  EXPECT_EQ(world.Slide(0), std::make_pair(std::string("Ava"), std::string("Ivo")));
  EXPECT_EQ(world.manager->teamAplayersData[0].playerKills, 1);

  AiHitZone& companion = world.Zone(0, 2);
  companion.RecordhitByEnemyID(3);  // Lun's bullet
  EXPECT_EQ(companion.healthComponent->killByTeamID, 1);
  // The 2 is the victim's own id, not the shooter's 3. Both values are set when the bullet is
  // recorded, before any damage.
  EXPECT_EQ(companion.healthComponent->killPerson, 2);
  companion.Hit(50);
  EXPECT_EQ(world.Slide(1), std::make_pair(std::string("Lun"), std::string("Cole")));
  // This one is from Ava's kill above; Lun's must raise team B's total alone.
  EXPECT_EQ(world.manager->TeamAKills, 1);
  EXPECT_EQ(world.manager->TeamBKills, 1);
  EXPECT_EQ(world.manager->teamBplayersData[3].playerKills, 1);
  // The player made neither kill, so the personal count stays at 0 and the points stay hidden.
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerKills"), 0);
  EXPECT_FALSE(world.points->gameObject().activeSelf());
}

// A bullet in the body records only its shooter; the dead companion still counts for team B.
TEST(KillSlide, ABodyShotCompanionIsTeamBsKill) {
  KillFeedWorld world;
  AiHealth& companion = *world.Zone(0, 0).healthComponent;
  // Recorded on the health itself, without going through the hit zone as the other tests do.
  companion.RecordhitByEnemyID(1);
  companion.Damage(50);
  EXPECT_EQ(world.Slide(0), std::make_pair(std::string("Ivo"), std::string("Ava")));
  EXPECT_EQ(world.manager->TeamBKills, 1);
  EXPECT_EQ(world.manager->TeamAKills, 0);
}

TEST(KillSlide, AnUnknownTeamLogsAndScoresNothing) {
  KillFeedWorld world;
  AiHealth& health = *world.engine.CreateObject("Stranger").AddComponent<AiHealth>();
  // Teams are 0 and 1, so 7 matches neither and the hook must leave both totals and the feed
  // untouched.
  health.killByTeamID = 7;
  TeamMatchHooks::ShowKillSlide(health);
  EXPECT_TRUE(world.engine.log().Contains("not Assigned!"));
  EXPECT_EQ(world.manager->TeamAKills + world.manager->TeamBKills, 0);
  EXPECT_FALSE(world.feed->killHolder[0]->activeSelf());
}

}  // namespace
}  // namespace kestrel::testing
