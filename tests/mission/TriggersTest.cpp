/*
 * Runs mission scripts inside a real Engine and checks the state they leave: trigger volumes, an
 * objective label, the end of a cutscene, a mission clock and slow motion. Each test builds its
 * scene in code, fills script fields by hand, then lets time pass with Step, StepFrames or RunFor,
 * or calls a script method directly. The fixtures hold the engine by value and plain pointers to
 * objects it created, so those pointers are good for one test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MMStatsHolder.h"
#include "interface/UIManagerScript.h"
#include "mission/Completed.h"
#include "mission/DialogueObjective.h"
#include "mission/DisableObjOnTriggerScript.h"
#include "mission/EdgeClimbTriggerActivate.h"
#include "mission/ObjectEnableOnTriggerScript.h"
#include "mission/TimeCalculatorScript.h"
#include "mission/TimeManagerScript.h"
#include "mission/TriggerPopUpOnTriggerScript.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Text.h"

namespace kestrel {
namespace {

constexpr double kFixed = 0.02;  // one frame of this length runs one physics step

// A row of trigger volumes along x, and a body that walks through them: the player's or, with
// another tag, an enemy's or a grenade's.
class LevelTriggers : public ::testing::Test {
 protected:
  // The four volumes stand at 0, 10, 20 and 30, two units in size, so the walker has left one
  // before it reaches the next. The targets start in the state opposite to the one their trigger
  // should leave: door and wall shown; light, popup and ledge collider off. Without that, a
  // trigger that did nothing would pass.
  void SetUp() override {
    GameObject& ui = engine.CreateObject("UI");
    popup = &engine.CreateObject("Popup");
    popup->SetActive(false);
    auto* manager = ui.AddComponent<UIManagerScript>();
    manager->popupDialog = popup;
    manager->popupText = popup->AddComponent<Text>();

    door = &engine.CreateObject("Door");
    light = &engine.CreateObject("Light");
    light->SetActive(false);
    wall = &engine.CreateObject("Wall");
    enabler = Zone(0).AddComponent<ObjectEnableOnTriggerScript>();
    enabler->objectToEnable = {door};
    enabler->toSet = false;
    popUp = Zone(10).AddComponent<TriggerPopUpOnTriggerScript>();
    popUp->message = "Checkpoint";
    popUp->objToEnable = {light};
    popUp->objToDisable = {wall};
    disabler = Zone(20).AddComponent<DisableObjOnTriggerScript>();
    climb = Zone(30).AddComponent<EdgeClimbTriggerActivate>();
    ledge = Zone(40).GetComponent<BoxCollider>();
    ledge->SetEnabled(false);
    climb->triggerToActivate = ledge;
  }

  GameObject& Zone(float x) {
    GameObject& zone = engine.CreateObject("Zone");
    zone.transform().localPosition = {x, 0, 0};
    auto* box = zone.AddComponent<BoxCollider>();
    box->size = {2, 2, 2};
    box->isTrigger = true;
    return zone;
  }
  // The body starts at -5, clear of the first volume, and is kinematic, so it stays where Walk
  // puts it.
  GameObject& Walker(const std::string& tag) {
    GameObject& body = engine.CreateObject(tag);
    body.SetTag(tag);
    body.transform().localPosition = {-5, 0, 0};
    body.AddComponent<SphereCollider>()->radius = 0.25f;
    body.AddComponent<Rigidbody>()->SetIsKinematic(true);
    return body;
  }
  // Visits both ends and each half unit between, one frame per position; -5 to 25 is 61 frames.
  // The step is a quarter of a volume's size, so none is jumped over, and 0.5 adds up exactly in a
  // float, so the last position is not lost to rounding. Equal ends give a single frame.
  void Walk(GameObject& body, float from, float to) {
    const float step = from < to ? 0.5f : -0.5f;
    for (float x = from; step > 0 ? x <= to : x >= to; x += step) {
      body.transform().localPosition.x = x;
      engine.Step(kFixed);
    }
  }
  Text& popupText() { return *popup->GetComponent<Text>(); }

  Engine engine;
  GameObject* popup = nullptr;
  GameObject* door = nullptr;
  GameObject* light = nullptr;
  GameObject* wall = nullptr;
  ObjectEnableOnTriggerScript* enabler = nullptr;
  TriggerPopUpOnTriggerScript* popUp = nullptr;
  DisableObjOnTriggerScript* disabler = nullptr;
  EdgeClimbTriggerActivate* climb = nullptr;
  BoxCollider* ledge = nullptr;
};

TEST_F(LevelTriggers, PlayerTriggersFireOnTheFirstEntryOnly) {
  GameObject& player = Walker("Player");
  Walk(player, -5, 25);
  EXPECT_FALSE(door->activeSelf()) << "toSet false hides the objects";
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(popupText().text(), "Checkpoint");
  EXPECT_TRUE(light->activeSelf());
  EXPECT_FALSE(wall->activeSelf());
  EXPECT_FALSE(disabler->gameObject().activeSelf());
  EXPECT_TRUE(enabler->isOnce && popUp->isOnce && disabler->isOnce);

  // Undoes each effect by hand, so that a second firing on the way back would show. The walk out
  // ended at 25, short of the edge climb volume at 30.
  door->SetActive(true);
  popupText().SetText("");
  light->SetActive(false);
  wall->SetActive(true);
  disabler->gameObject().SetActive(true);
  Walk(player, 25, -5);
  EXPECT_TRUE(door->activeSelf());
  EXPECT_EQ(popupText().text(), "");
  EXPECT_FALSE(light->activeSelf());
  EXPECT_TRUE(wall->activeSelf());
  EXPECT_TRUE(disabler->gameObject().activeSelf());
}

TEST_F(LevelTriggers, OtherCollidersFireOnlyTheEdgeClimbVolume) {
  Walk(Walker("Enemy"), -5, 32);
  EXPECT_TRUE(door->activeSelf());
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_FALSE(light->activeSelf());
  EXPECT_TRUE(disabler->gameObject().activeSelf());
  // A body with another tag must not use up the single firing, or the player would find the
  // trigger spent.
  EXPECT_FALSE(enabler->isOnce || popUp->isOnce || disabler->isOnce);
  EXPECT_TRUE(ledge->enabled());
}

struct ObjectiveCase {
  const char* name;
  int level;
  const char* shown;
};

class Objective : public ::testing::TestWithParam<ObjectiveCase> {};

// A level without an objective keeps the label as it is.
TEST_P(Objective, ShowsTheEntryOfTheChosenLevel) {
  Engine engine;
  // The entry is picked by the level itself, while levelvalue is one more: level 3 shows entry 3,
  // "three", and gives levelvalue 4. With four entries, level 4 is the first past the end, so the
  // "none" set below must stay.
  engine.CreateObject("Holder").AddComponent<MMStatsHolder>()->selectedLevelID = GetParam().level;
  auto* objective = engine.CreateObject("Objective").AddComponent<DialogueObjective>();
  objective->dialogueText = objective->gameObject().AddComponent<Text>();
  objective->dialogueText->SetText("none");
  objective->Dialogue = {"zero", "one", "two", "three"};
  engine.Step();
  EXPECT_EQ(objective->levelvalue, GetParam().level + 1);
  EXPECT_EQ(objective->dialogueText->text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Levels, Objective,
                         ::testing::Values(ObjectiveCase{"Listed", 3, "three"}, ObjectiveCase{"Unlisted", 4, "none"}),
                         [](const auto& info) { return info.param.name; });

TEST(CutSceneEnd, LoadsTheContentAfterHalfASecondAndHoldsTheGameOnTheObjectiveAfterTwo) {
  Engine engine;
  auto* end = engine.CreateObject("CutSceneEnd").AddComponent<Completed>();
  end->currentgameobject = &engine.CreateObject("HeliCutscene");
  end->skip = &engine.CreateObject("Skip");
  for (Ref<GameObject>* hidden : {&end->_loading, &end->dataSpawner, &end->dialoguePanel}) {
    *hidden = &engine.CreateObject("Hidden");
    (*hidden)->SetActive(false);
  }
  end->HeliGirlDrop();
  EXPECT_FALSE(end->currentgameobject->activeSelf());
  EXPECT_FALSE(end->skip->activeSelf());
  EXPECT_TRUE(end->_loading->activeSelf());
  // Just past the half second; with the 1.5 below it makes 2.05 in all, just past the two seconds.
  // The margin absorbs frames that do not land on the exact moment.
  engine.RunFor(0.55);
  EXPECT_TRUE(end->dataSpawner->activeSelf());
  EXPECT_FALSE(end->_loading->activeSelf());
  EXPECT_FALSE(end->dialoguePanel->activeSelf());
  engine.RunFor(1.5);
  EXPECT_TRUE(end->dialoguePanel->activeSelf());
  EXPECT_EQ(engine.clock().timeScale, 0);
}

class MissionClock : public ::testing::Test {
 protected:
  void SetUp() override {
    timer = engine.CreateObject("Timer").AddComponent<TimeCalculatorScript>();
    timer->timerText = timer->gameObject().AddComponent<Text>();
  }
  const std::string& label() const { return timer->timerText->text(); }

  Engine engine;
  TimeCalculatorScript* timer = nullptr;
};

// Quarter-second frames add up exactly, so the minute boundary is hit on the dot.
TEST_F(MissionClock, CountsMinutesAndWholeSecondsOfGameTime) {
  // 239 quarters make 59.75 seconds, shown as 59 because the fraction is cut, not rounded; the
  // next frame reaches 60 exactly.
  engine.StepFrames(239, 0.25);
  EXPECT_EQ(label(), "0 : 59");
  engine.Step(0.25);
  EXPECT_EQ(label(), "1 : 0") << "the minute rolls over before the label is written";
  engine.StepFrames(62, 0.25);
  engine.Step(0.1);
  EXPECT_EQ(label(), "1 : 15") << "75.6 seconds";
  engine.clock().timeScale = 0;
  engine.StepFrames(40, 0.25);
  EXPECT_EQ(label(), "1 : 15") << "a stopped game does not count";
  // The scale is still 0, so the next frame adds no time and must write the label all the same.
  timer->timerText->SetText("written elsewhere");
  engine.Step(0.25);
  EXPECT_EQ(label(), "1 : 15") << "every frame writes the label";
}

TEST_F(MissionClock, AfterSeventyFiveAndAHalfSecondsReadsOneMinuteFifteen) {
  engine.RunFor(75.4);
  EXPECT_EQ(label(), "1 : 15");
}

TEST_F(MissionClock, AnHourRollsOverUnshown) {
  timer->minuteCount = 59;
  // 59.9 + 0.25 passes 60, which carries the minute from 59 to 60 and that in turn into the hour,
  // all within one frame. The label has no place for hours, so it reads 0 : 0.
  timer->secondsCount = 59.9f;
  engine.Step(0.25);
  EXPECT_EQ(label(), "0 : 0");
  EXPECT_EQ(timer->hourCount, 1);
}

class SlowMotion : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the manager exists, so the first check can tell that creating it resets the
    // speed, with no frame run in between.
    engine.clock().timeScale = 0.3;
    manager = engine.CreateObject("TimeManager").AddComponent<TimeManagerScript>();
  }
  double scale() { return engine.clock().timeScale; }
  double physicsStep() { return engine.clock().fixedDeltaTime; }

  Engine engine;
  TimeManagerScript* manager = nullptr;
};

TEST_F(SlowMotion, TheKeySSlowsTheGameAndStartTimeGivesBackNormalSpeedAndPhysicsStep) {
  EXPECT_EQ(TimeManagerScript::Instance.get(), manager);
  EXPECT_EQ(scale(), 1) << "a slowed game runs at normal speed when the manager is created";
  Input::PressKey("s");
  engine.Step();
  EXPECT_FLOAT_EQ(float(scale()), 0.05f);
  EXPECT_FLOAT_EQ(float(physicsStep()), 0.01f);
  Input::ReleaseKey("s");
  engine.StepFrames(30);
  EXPECT_FLOAT_EQ(float(scale()), 0.05f) << "slow motion lasts until StartTime";

  // The speed is back as soon as the call returns; the flag and the physics step are checked after
  // one more frame.
  manager->StartTime();
  EXPECT_EQ(scale(), 1);
  engine.Step();
  EXPECT_FALSE(manager->isTime);
  EXPECT_FLOAT_EQ(float(physicsStep()), 0.02f);
}

TEST_F(SlowMotion, StopTimeStandsTheGameStillAndAReturnRisesOverSlowDownLengthRealSeconds) {
  manager->StopTime();
  EXPECT_EQ(scale(), 0);
  engine.StepFrames(30);
  EXPECT_EQ(scale(), 0);

  manager->isTime = true;
  // At scale 0 game time stands still, so the rise has to be fed by unscaled time. Sixty frames
  // reach about half speed, so 120 would reach full speed; the 61 that follow leave one to spare,
  // and the scale must stop at exactly 1.
  engine.StepFrames(60);
  EXPECT_NEAR(scale(), 0.5, 0.01);
  engine.StepFrames(61);
  EXPECT_EQ(scale(), 1) << "never past normal speed";
  EXPECT_FALSE(manager->isTime);
}

}  // namespace
}  // namespace kestrel
