/*
 * Follows a mission from its start gate to its end spot: cut-scene or briefing, level preparation,
 * waking the enemies, the last kill and the closing conversation. Gate and Layout build the
 * objects around one component each and keep plain pointers to them, while the MissionWorld's
 * engine holds the objects, so the world must outlive both. Time moves only when a test steps or
 * runs the engine, so delays are checked by looking just before and just after they end. The gate
 * also changes the global time scale, which the tests read back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MissionWorld.h"
#include "mission/Env_1Level10EndDetectorScript.h"
#include "mission/GameManagerScript.h"
#include "mission/LevelDetactor.h"
#include "mission/LevelHandlerScript.h"
#include "mission/LevelPlacemenetManager.h"
#include "platform/Animator.h"
#include "platform/CapsuleCollider.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"

namespace kestrel::testing {
namespace {

// The start-of-mission gate with its cut-scenes, overlay, briefing, loading panel and the
// gameplay content spawner.
struct Gate {
  explicit Gate(MissionWorld& world) {
    Engine& e = world.engine;
    GameObject& object = e.CreateObject("LevelDetactor");
    // The gate stays off until its references are filled in below, so it cannot start with empty
    // ones.
    object.SetActive(false);
    detector = object.AddComponent<LevelDetactor>();
    for (int i = 0; i < 3; ++i) {
      GameObject& cut = e.CreateObject("Cutscene" + std::to_string(i));
      cut.SetActive(false);
      detector->cutscene.emplace_back(&cut);
    }
    // Entry i is the subtitle of cut-scene i; the gate test looks up the expected text with the
    // same index.
    detector->cutscenedialogue = {"first", "second", "air drops"};
    overlay = &e.CreateObject("CutsceneCanvas");
    subtitle = overlay->AddComponent<Text>();
    briefing = &e.CreateObject("DialoguePanel");
    spawner = &e.CreateObject("GameDataSpawner");
    loading = &e.CreateObject("Loading");
    // These start off, so that one found on later was switched on by the gate.
    for (GameObject* o : {overlay, briefing, spawner, loading}) o->SetActive(false);
    detector->cutsceneCanvas = overlay;
    detector->cutscenetext = subtitle;
    detector->dialoguePanel = briefing;
    detector->gameDataSpawner = spawner;
    detector->_loading = loading;
    object.SetActive(true);
    e.Step();  // its first frame
  }
  // The cut-scene shown, if any.
  std::optional<int> ShownCutscene() const {
    // Gives the lowest index that is on, and no value when all three are off, which the tests read
    // as "no cut-scene is running".
    for (int i = 0; i < 3; ++i)
      if (detector->cutscene[std::size_t(i)]->activeSelf()) return i;
    return std::nullopt;
  }

  LevelDetactor* detector = nullptr;
  GameObject* overlay = nullptr;
  Text* subtitle = nullptr;
  GameObject* briefing = nullptr;
  GameObject* spawner = nullptr;
  GameObject* loading = nullptr;
};

struct GateCase {
  int level;  // as the player counts it
  std::optional<int> cutscene;
  bool briefing;
};

class StartGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(StartGate, ShowsTheLevelsCutsceneOrBriefing) {
  const GateCase& c = GetParam();
  MissionWorld world({.level = c.level - 1});
  Gate gate(world);
  EXPECT_EQ(gate.ShownCutscene(), c.cutscene);
  EXPECT_EQ(gate.overlay->activeSelf(), c.cutscene.has_value());
  EXPECT_EQ(gate.briefing->activeSelf(), c.briefing);
  EXPECT_EQ(gate.spawner->activeSelf(), !c.cutscene) << "the spawner waits for the end of a cut-scene";
  // Time stands still only while the briefing is up. A cut-scene, or a level with neither, leaves
  // the scale at 1.
  EXPECT_FLOAT_EQ(Time::timeScale(), c.briefing ? 0.f : 1.f);
  if (c.cutscene) {
    EXPECT_EQ(gate.subtitle->text(), gate.detector->cutscenedialogue[std::size_t(*c.cutscene)]);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("VisitGP"), 1);
}

// Levels 5, 10 and 14 share cut-scene 2, while 1 and 2 have their own. Levels 3 and 20 go straight
// to the paused briefing, and 21 and 30 show neither and begin at once; {} stands for no
// cut-scene.
INSTANTIATE_TEST_SUITE_P(Levels, StartGate,
                         ::testing::Values(GateCase{1, 0, false}, GateCase{2, 1, false}, GateCase{5, 2, false},
                                           GateCase{10, 2, false}, GateCase{14, 2, false}, GateCase{3, {}, true},
                                           GateCase{20, {}, true}, GateCase{21, {}, false},
                                           GateCase{30, {}, false}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(LevelDetactor, SkippingTheCutsceneLoadsBrieflyThenPausesAtTheBriefing) {
  MissionWorld world({.level = 0});
  Gate gate(world);
  gate.detector->skipLevel();
  EXPECT_TRUE(gate.loading->activeSelf());
  EXPECT_FALSE(gate.ShownCutscene());
  EXPECT_FALSE(gate.overlay->activeSelf());

  // Loading ends between 0.45 s and 0.55 s after the skip. At that point the content spawner comes
  // on while the briefing is still off and time still runs.
  world.engine.RunFor(0.45);
  EXPECT_FALSE(gate.spawner->activeSelf());
  world.engine.RunFor(0.1);
  EXPECT_TRUE(gate.spawner->activeSelf());
  EXPECT_FALSE(gate.loading->activeSelf());
  EXPECT_FALSE(gate.briefing->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);

  // About 1.05 s after the skip the briefing is up and time has stopped, so the spawner has had a
  // while to work before the pause.
  world.engine.RunFor(0.5);
  EXPECT_TRUE(gate.briefing->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);

  gate.detector->Startgame();
  EXPECT_FALSE(gate.briefing->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(world.Heard().back(), "button");
}

// A level layout with its start point, objects to switch at the start and to reveal on all
// kills, and the enemy container whose first child wakes after the delay.
struct Layout {
  // Has to be built before the world's first step: the handler is added to the last level object
  // of the table and gets its fields afterwards, so they must be complete by the time it prepares
  // the level.
  Layout(MissionWorld& world, bool enableOnClear) {
    Engine& e = world.engine;
    player = &e.CreateObject("Player");
    world.manager->player = player;
    world.manager->FPSPlayerData = {player};
    start = &e.CreateObject("PlayerStart");
    start->transform().SetPosition({2, 0, -18});
    // A start turned by 90 degrees lets the test see that the player takes over the rotation as
    // well as the position.
    start->transform().SetEulerAngles({0, 90, 0});
    hide = &e.CreateObject("Hide");
    show = &e.CreateObject("Show");
    show->SetActive(false);
    reveal = &e.CreateObject("Reveal");
    reveal->SetActive(false);
    GameObject& container = e.CreateObject("Enemies");
    container.SetTag("EnemyContainer");
    wave = &e.CreateObject("Wave");
    wave->SetParent(&container);
    wave->SetActive(false);
    GameObject& object = *world.table->levels.back();
    handler = object.AddComponent<LevelHandlerScript>();
    handler->fpsPlayerPos = &start->transform();
    handler->objDisableOnStart = {hide};
    handler->objEnableOnStart = {show};
    // The null entry is an unfilled slot, which the handler has to pass over when it reveals the
    // list.
    handler->objToEnableOnAllKills = {reveal, nullptr};
    handler->isEnableOnClear = enableOnClear;
    handler->isControllerDisable = true;
  }

  GameObject* player = nullptr;
  GameObject* start = nullptr;
  GameObject* hide = nullptr;
  GameObject* show = nullptr;
  GameObject* reveal = nullptr;
  GameObject* wave = nullptr;
  LevelHandlerScript* handler = nullptr;
};

TEST(LevelHandlerScript, PreparesTheLevelWakesTheEnemiesLaterAndRevealsOnAllKills) {
  MissionWorld world({.enemies = 2});
  Layout layout(world, false);
  world.engine.Step();
  EXPECT_FALSE(layout.hide->activeSelf());
  EXPECT_TRUE(layout.show->activeSelf());
  EXPECT_TRUE(layout.player->activeSelf()) << "the controller comes back on in the same frame";
  EXPECT_EQ(layout.player->transform().position(), glm::vec3(2, 0, -18));
  EXPECT_NEAR(layout.player->transform().eulerAngles().y, 90, 1e-3);

  // Together with the first step, the wave is still asleep a little past 3.9 s and awake a little
  // past 4.1 s, which places the delay at about 4 s.
  world.engine.RunFor(3.9);
  EXPECT_FALSE(layout.wave->activeSelf());
  world.engine.RunFor(0.2);
  EXPECT_TRUE(layout.wave->activeSelf());

  // One kill of two must not reveal anything; the object comes on in the step after the second.
  world.KillOne();
  world.engine.Step();
  EXPECT_FALSE(layout.reveal->activeSelf());
  world.KillOne();
  world.engine.Step();
  EXPECT_TRUE(layout.reveal->activeSelf());
}

TEST(LevelHandlerScript, WithEnableOnClearNeverReveals) {
  MissionWorld world({.enemies = 1});
  Layout layout(world, true);
  world.engine.Step();
  world.KillOne();
  // The only enemy is dead, so the kills are complete; a few frames make sure the reveal is absent
  // and not just late.
  world.engine.StepFrames(3);
  EXPECT_FALSE(layout.reveal->activeSelf());
}

// The celebration is observed through the log. Lines are counted over the whole run, so a repeated
// request would raise the number to 2.
int CelebrationRequests(Engine& e) {
  int n = 0;
  for (const LogLine& line : e.log().Lines())
    if (line.text.find("victory celebration") != std::string::npos) ++n;
  return n;
}

TEST(LevelPlacemenetManager, BaseClearingLevelStartsTheCelebrationOnceInTheFrameOfTheLastKill) {
  MissionWorld world({.level = 1, .enemies = 2});
  world.table->SetKIllBAseInLevel(1);
  world.table->SetKIllBAseInLevel(7);  // no such level: logged, nothing changes
  // The table keeps its two entries: index 7 neither grows the list nor sets a flag elsewhere.
  EXPECT_EQ(world.table->isKillBAse, (std::vector<bool>{false, true}));
  world.KillOne();
  world.engine.StepFrames(2);
  EXPECT_EQ(CelebrationRequests(world.engine), 0);
  world.KillOne();
  world.engine.Step();
  EXPECT_EQ(CelebrationRequests(world.engine), 1);
  // The kills stay complete in these frames, so a celebration tied to the total alone would be
  // requested again in each one.
  world.engine.StepFrames(5);
  EXPECT_EQ(CelebrationRequests(world.engine), 1);
}

TEST(Env_1Level10EndDetectorScript, TheSpotTakesOverOnlyTheFirstTime) {
  MissionWorld world;
  Engine& e = world.engine;
  GameObject& player = e.CreateObject("Player");
  player.SetTag("Player");
  auto* body = player.AddComponent<CapsuleCollider>();
  world.manager->FPSPlayerData = {&player};
  GameObject& stranger = e.CreateObject("Stranger");
  auto* other = stranger.AddComponent<CapsuleCollider>();
  GameObject& marker = e.CreateObject("Marker");
  GameObject& chief = e.CreateObject("Chief");
  auto* animator = chief.AddComponent<Animator>();
  GameObject& talk = e.CreateObject("Talk");
  talk.SetActive(false);
  GameObject& spot = e.CreateObject("EndSpot");
  auto* end = spot.AddComponent<Env_1Level10EndDetectorScript>();
  end->effect = &marker;
  end->policeChiefAnimator = animator;
  end->cutSceneData = {&talk};

  // The trigger is called directly, without physics. The stranger has a collider but not the
  // player's tag, and so must leave the marker on.
  end->OnTriggerEnter(*other);
  EXPECT_TRUE(marker.activeSelf()) << "only the player sets it off";
  end->OnTriggerEnter(*body);
  EXPECT_FALSE(marker.activeSelf());
  EXPECT_FALSE(player.activeSelf()) << "control is taken away";
  EXPECT_TRUE(animator->GetBool("isTalk"));
  EXPECT_TRUE(talk.activeSelf());

  // Puts the marker and the trigger back by hand, so that a second run of the ending would show.
  // Both staying as set here means the later entry was ignored.
  marker.SetActive(true);
  animator->ResetTrigger("isTalk");
  end->OnTriggerEnter(*body);
  EXPECT_TRUE(marker.activeSelf());
  EXPECT_FALSE(animator->GetBool("isTalk"));
}

}  // namespace
}  // namespace kestrel::testing
