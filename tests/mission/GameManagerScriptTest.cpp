/*
 * Plays missions through a MissionWorld and checks what the manager does with kills, headshots,
 * radio calls, music and damage numbers. Constructing the world creates the manager and its level
 * table; kills then go through KillOne, and timed effects appear only as the engine runs. Results
 * are read from the counter text, the radio panel, the sounds heard and the damage overlay. The
 * manager and the table register themselves in static instances, so one world has to be gone
 * before the next is made.
 */
#include "mission/GameManagerScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MissionWorld.h"
#include "mission/LevelPlacemenetManager.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/kits/CombatTextOverlay.h"
#include "platform/Text.h"

namespace kestrel::testing {
namespace {

// Heard() covers the whole life of the world, so a count of 1 also says that the clip was not
// repeated later.
int Count(const std::vector<std::string>& clips, const std::string& clip) {
  return int(std::count(clips.begin(), clips.end(), clip));
}

// The layout table registers itself while the manager's creation switches it on, so the level's
// total is known before any frame runs.
TEST(GameManagerScript, CreationSwitchesTheChosenLayoutOnAndReadsItsTotalInTheSameStep) {
  MissionWorld world({.level = 2, .enemies = 7});
  // No step comes before these checks; all of them must hold on return from the world's
  // constructor. Level index 2 is on and its neighbour 1 is off.
  EXPECT_TRUE(world.layouts->activeSelf());
  EXPECT_EQ(LevelPlacemenetManager::Instance.get(), world.table);
  EXPECT_TRUE(world.table->levels[2]->activeSelf());
  EXPECT_FALSE(world.table->levels[1]->activeSelf());
  EXPECT_EQ(world.manager->totalInLevelEnemyCount(), 7);
  EXPECT_EQ(world.counter->text(), "0/7");
  EXPECT_EQ(GameManagerScript::Instance.get(), world.manager);
}

struct Wording {
  int level;  // as the player counts it
  const char* atStart;
  const char* atEightLeft;
};

class RadioWording : public ::testing::TestWithParam<Wording> {};

TEST_P(RadioWording, BothCallsUseTheLevelsWording) {
  const Wording& w = GetParam();
  MissionWorld world({.level = w.level - 1, .enemies = 10});
  world.engine.RunFor(1.9);
  EXPECT_FALSE(world.radio->activeSelf()) << "the first call comes 2 s in";
  world.engine.RunFor(0.2);
  EXPECT_TRUE(world.radio->activeSelf());
  EXPECT_EQ(world.radioText->text(), w.atStart);
  // By 7.1 s the panel has closed again, and each of the two opening sounds has been heard once.
  world.engine.RunFor(5);
  EXPECT_FALSE(world.radio->activeSelf());
  EXPECT_EQ(Count(world.Heard(), "radioStart"), 1);
  EXPECT_EQ(Count(world.Heard(), "missionStart"), 1);

  // Two kills out of 10 leave 8, the first count that brings a call; it must be up 1.6 s later.
  world.KillOne();
  world.KillOne();
  world.engine.RunFor(1.6);
  EXPECT_TRUE(world.radio->activeSelf());
  EXPECT_EQ(world.radioText->text(), w.atEightLeft);
  world.engine.RunFor(5);
  EXPECT_FALSE(world.radio->activeSelf());
  EXPECT_EQ(Count(world.Heard(), "radioCall"), 1);
}

// Levels 5, 10 and 14 speak of air drops; 4 and 15 are tested as their neighbours to show that the
// wording belongs to single levels, not a range. GoogleTest needs unique alphanumeric case names,
// which the lambda makes from the level, such as "Level14".
INSTANTIATE_TEST_SUITE_P(
    Levels, RadioWording,
    ::testing::Values(Wording{5, "Destroy 10 Air Drops", "Good Work! Destroy the Remaining 8 Air Drops"},
                      Wording{10, "Destroy 10 Air Drops", "Good Work! Destroy the Remaining 8 Air Drops"},
                      Wording{14, "Destroy 10 Air Drops", "Good Work! Destroy the Remaining 8 Air Drops"},
                      Wording{1, "Kill 10 Terrorists", "Good Work! Kill the Remaining 8 Terrorists"},
                      Wording{4, "Kill 10 Terrorists", "Good Work! Kill the Remaining 8 Terrorists"},
                      Wording{15, "Kill 10 Terrorists", "Good Work! Kill the Remaining 8 Terrorists"}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(GameManagerScript, RadioCallsComeAtEightSixFourAndTwoEnemiesLeft) {
  MissionWorld world({.enemies = 10});
  // Lets the opening call appear and close first, so a panel seen inside the loop belongs to a
  // kill.
  world.engine.RunFor(8);
  std::vector<int> calledAfterKill;
  for (int kill = 1; kill <= 10; ++kill) {
    world.KillOne();
    world.engine.RunFor(1.6);
    if (world.radio->activeSelf()) calledAfterKill.push_back(kill);
    // The panel has to close before the next kill. Otherwise the call for kill 2 would still be
    // showing after kill 3 and be recorded there as well.
    world.engine.RunFor(5);
  }
  // With 10 enemies, kills 2, 4, 6 and 8 leave 8, 6, 4 and 2. Kill 10 leaves 0 and brings no call,
  // so the text of the last one remains.
  EXPECT_EQ(calledAfterKill, (std::vector<int>{2, 4, 6, 8}));
  EXPECT_EQ(world.radioText->text(), "Good Work! Kill the Remaining 2 Terrorists");
}

TEST(GameManagerScript, CounterTurnsGreenExactlyWhenTheKillsReachTheTotal) {
  MissionWorld world({.enemies = 3});
  auto* animator = world.counter->GetComponent<Animator>();
  for (int kill = 1; kill <= 2; ++kill) {
    // Clears the trigger left by the previous kill, so that finding it set below is the work of
    // this one.
    animator->ResetTrigger("isAdd");
    world.KillOne();
    EXPECT_EQ(world.counter->text(), std::to_string(kill) + "/3");
    EXPECT_NE(world.counter->color, Color::Green());
    EXPECT_TRUE(animator->GetBool("isAdd"));
  }
  world.KillOne();
  EXPECT_EQ(world.counter->text(), "3/3");
  EXPECT_EQ(world.counter->color, Color::Green());
  // The last kill turns the counter's animator off, whereas the kills before it only trigger it.
  EXPECT_FALSE(animator->enabled());
}

TEST(GameManagerScript, ALevelWithoutEnemiesIsGreenFromTheStart) {
  MissionWorld empty({.enemies = 0});
  EXPECT_EQ(empty.counter->text(), "0/0");
  EXPECT_EQ(empty.counter->color, Color::Green());
}

TEST(GameManagerScript, OnlyOnePickUpAtATimeWhereTheFirstEnemyDied) {
  MissionWorld world;
  world.KillOne({4, 0, 7});
  // The pick-up from the first kill is still lying there, so this death must not move the holder
  // away from (4, 0, 7).
  world.KillOne({-3, 0, 2});
  EXPECT_TRUE(world.pickUp->activeSelf());
  EXPECT_EQ(world.pickHolder->transform().position(), glm::vec3(4, 0, 7));

  world.pickUp->SetActive(false);  // collected
  world.KillOne({-3, 0, 2});
  EXPECT_EQ(world.pickHolder->transform().position(), glm::vec3(-3, 0, 2));
}

TEST(GameManagerScript, HeadshotsCountOncePerIndicator) {
  MissionWorld world;
  world.manager->TriggerHeadshot();
  world.manager->TriggerHeadshot();
  EXPECT_EQ(world.manager->totalHeadshot, 1) << "the indicator is still up";
  EXPECT_TRUE(world.headshot->activeSelf());
  world.headshot->SetActive(false);
  world.manager->TriggerHeadshot();
  EXPECT_EQ(world.manager->totalHeadshot, 2);
  // Three triggers give two sounds: the one made while the indicator was up is ignored as a whole,
  // not just left out of the count.
  EXPECT_EQ(Count(world.Heard(), "headshot"), 2);
}

// The stored headshot total still rises through the weapon; the manager does not count.
TEST(GameManagerScript, ATeamMatchCountsNoHeadshotsAndHasNoMissionStartCall) {
  MissionWorld match({.mode = 1});
  match.manager->TriggerHeadshot();
  EXPECT_EQ(match.manager->totalHeadshot, 0);
  EXPECT_FALSE(match.headshot->activeSelf());
  EXPECT_EQ(Count(match.Heard(), "headshot"), 0);
  // Three seconds is past the 2 s at which a mission makes its first call, so a silent radio here
  // is not merely an early one.
  match.engine.RunFor(3);
  EXPECT_FALSE(match.radio->activeSelf()) << "no \"Kill 0 Terrorists\" call in a team match";
}

// The gameplay music cue comes with its own volume; a stored volume replaces it, a stored 0
// leaves it.
TEST(GameManagerScript, TheMissionMusicPlaysAtTheStoredVolume) {
  {
    MissionWorld world({.music = 0.35f});
    EXPECT_FLOAT_EQ(world.music->volume(), 0.35f);
    EXPECT_EQ(Count(world.Heard(), "music"), 1);
  }
  MissionWorld world({.music = 0});
  // 0.2 is the cue's own volume, which stays because a stored 0 does not replace it.
  EXPECT_FLOAT_EQ(world.music->volume(), 0.2f);
}

TEST(GameManagerScript, FloatingDamageIsACriticalHitForHeadshotsAndAHitForHitZones) {
  MissionWorld world;
  GameObject& enemy = world.engine.CreateObject("enemy");
  CombatTextOverlay& overlay = CombatTextOverlay::Get();
  // Id 1 comes first and must give the critical text, id 0 the plain hit; 2 and -1 must add
  // nothing. The overlay is shared through Get(), so the exact count of two relies on it starting
  // empty.
  for (int id : {1, 0, 2, -1}) world.manager->TriggerFloatingDamage(enemy, id);
  ASSERT_EQ(overlay.texts().size(), 2u) << "only ids 0 and 1 show a number";
  EXPECT_EQ(overlay.texts()[0].kind, CombatTextKind::Critical);
  EXPECT_EQ(overlay.texts()[1].kind, CombatTextKind::Hit);
  for (const CombatText& text : overlay.texts()) {
    // std::stoi throws on text that does not begin with a number, so this also checks that the
    // label is numeric before its inclusive range of 13 to 20 is tested.
    const int damage = std::stoi(text.text);
    EXPECT_GE(damage, 13);
    EXPECT_LE(damage, 20);
    EXPECT_EQ(text.target.get(), &enemy);
  }
}

}  // namespace
}  // namespace kestrel::testing
