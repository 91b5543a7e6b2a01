/*
 * Walks a tutorial through its steps (look, move, fire, switch weapon, mission) and checks which
 * hints, controls and texts each one shows or hides. The look and joystick steps are started
 * directly, the fire step by a trigger, and the last two through the hooks of the weapon kit and
 * the weapon screen. Most steps take effect after a delay in scaled time, so the tests run the
 * clock to just past each deadline. The sequencer, the trigger and the target's animator are wired
 * to each other in the fixture's constructor before the sequencer wakes.
 */
#include "interface/TutorialHandlerScript.h"

#include <gtest/gtest.h>

#include "interface/TriggeringFireTutorial.h"
#include "interface/UIManagerScript.h"
#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/kits/WeaponKitHooks.h"
#include "player/WeaponScreenHooks.h"

namespace kestrel {
namespace {

// At this scale 30 real seconds add only 0.0003 scaled seconds.
constexpr float kPauseScale = 0.00001f;

// A sequencer with its hints, the fire trigger, the demonstration target and the UI manager's
// controls; the game's hooks reach it as the weapon kit and the weapon screen call them.
class TutorialTest : public ::testing::Test {
 protected:
  TutorialTest() {
    ui = engine.CreateObject("UI").AddComponent<UIManagerScript>();
    // Starts visible, so that the sequencer's hiding of the controls can be seen.
    controls = &Make("Joystick", true);
    ui->controllerUI = {controls};
    GameObject& sequencer = engine.CreateObject("Tutorial");
    // Kept inactive until the fields below are set, because waking it already acts on them, for
    // example by hiding the fire button.
    sequencer.SetActive(false);
    tutorial = sequencer.AddComponent<TutorialHandlerScript>();
    tutorial->tutorialText = {"look", "move", "fire", "switch", "mission"};
    tutorial->tutorialDialogue = &Make("Dialogue");
    tutorial->desTM = Make("Text", true).AddComponent<Text>();
    tutorial->btnFire = {&Make("BtnFire", true)};
    tutorial->lookAreaTutorial = &Make("LookHint");
    tutorial->joystickTutorial = &Make("JoystickHint");
    tutorial->weaponSwitcherTutorial = &Make("SwitchHint");
    tutorial->SwitcherT = &Make("SwitchPointer", true);
    tutorial->demoEnemy = &Make("Board", true);
    board = tutorial->demoEnemy->AddComponent<Animator>();
    // The board waits with its animator off and "isTrue" set. The fire trigger switches the
    // animator on, and a hit on the target later clears the flag.
    board->SetEnabled(false);
    board->SetBool("isTrue", true);
    tutorial->blocker = &Make("Blocker", true);
    tutorial->enemies = &Make("Enemies");
    GameObject& place = Make("FireTrigger");
    fire = place.AddComponent<TriggeringFireTutorial>();
    fire->effect = &Make("Effect", true);
    fire->fireBoardAnimator = board;
    // The trigger and the sequencer refer to each other: the trigger reports the entry, and the
    // sequencer shows the trigger's object at the joystick step.
    fire->tHandler = tutorial;
    tutorial->fireTriggerer = &place;
    sequencer.SetActive(true);
    engine.Step();
  }
  // Objects are hidden unless asked otherwise, so a hint that is active later was shown by a step.
  GameObject& Make(const char* name, bool active = false) {
    GameObject& o = engine.CreateObject(name);
    o.SetActive(active);
    return o;
  }
  std::string Said() const { return tutorial->desTM->text(); }
  // Goes through the weapon kit's hook as a real shot would, so the wiring from the hook to the
  // sequencer is tested too.
  void HitTarget() { WeaponKitHooks::Get().tutorialHit(*tutorial->demoEnemy); }
  void ChooseWeapon() { WeaponScreenHooks::Get().tutorialWeaponStep(); }
  void EnterFireTrigger(Collider& who) { fire->OnTriggerEnter(who); }

  Engine engine;
  UIManagerScript* ui = nullptr;
  GameObject* controls = nullptr;
  TutorialHandlerScript* tutorial = nullptr;
  TriggeringFireTutorial* fire = nullptr;
  Animator* board = nullptr;
};

// The delays add up step by step: the look hint 12 s after its call, the joystick hint 4 s after
// its own, the dialogue closing 4 s after the fire step, the target gone 5 s after the hit, and
// the end 5 s after the weapon is chosen.
TEST_F(TutorialTest, EveryStepInTurnFromTheLookToTheMissionAndTheEnd) {
  EXPECT_FALSE(controls->activeSelf()) << "the controls wait for their steps";
  EXPECT_FALSE(tutorial->btnFire[0]->activeSelf());

  tutorial->TriggerLookAreaWithDelay();
  engine.RunFor(11.9);
  EXPECT_FALSE(tutorial->lookAreaTutorial->activeSelf());
  engine.RunFor(0.2);
  EXPECT_TRUE(tutorial->tutorialDialogue->activeSelf());
  EXPECT_TRUE(tutorial->lookAreaTutorial->activeSelf());
  EXPECT_EQ(Said(), "look");

  tutorial->TriggerJoyStickTutorialWithDelay();
  engine.RunFor(4.1);
  EXPECT_FALSE(tutorial->lookAreaTutorial->activeSelf());
  EXPECT_TRUE(tutorial->joystickTutorial->activeSelf());
  EXPECT_TRUE(tutorial->fireTriggerer->activeSelf());
  EXPECT_EQ(Said(), "move");

  BoxCollider& player = *Make("Player", true).AddComponent<BoxCollider>();
  // Calls the trigger's handler directly, so no physics step or overlap is needed.
  EnterFireTrigger(player);
  EXPECT_EQ(Said(), "fire");
  EXPECT_TRUE(tutorial->btnFire[0]->activeSelf());
  EXPECT_FALSE(fire->effect->activeSelf());
  EXPECT_TRUE(board->enabled());
  EXPECT_FALSE(tutorial->joystickTutorial->activeSelf());
  engine.RunFor(4.1);
  EXPECT_FALSE(tutorial->tutorialDialogue->activeSelf());
  // A second entry does nothing.
  tutorial->btnFire[0]->SetActive(false);
  EnterFireTrigger(player);
  EXPECT_FALSE(tutorial->btnFire[0]->activeSelf());
  // Put back so that the weapon step's hiding of it can be seen below.
  tutorial->btnFire[0]->SetActive(true);

  HitTarget();
  // Two calls follow a hit: at 3 s the board's flag is cleared, and by 5 s the target is gone and
  // the switch hint is up.
  engine.RunFor(3.1);
  EXPECT_FALSE(board->GetBool("isTrue"));
  EXPECT_TRUE(tutorial->demoEnemy->activeSelf());
  engine.RunFor(2.0);
  EXPECT_FALSE(tutorial->demoEnemy->activeSelf());
  EXPECT_FALSE(tutorial->btnFire[0]->activeSelf());
  EXPECT_TRUE(tutorial->weaponSwitcherTutorial->activeSelf());
  EXPECT_EQ(Said(), "switch");
  EXPECT_TRUE(engine.log().Contains("Swicher T Triggered!"));

  ChooseWeapon();
  EXPECT_TRUE(controls->activeSelf()) << "the weapon screen's hook brings the controls back";
  EXPECT_TRUE(tutorial->btnFire[0]->activeSelf());
  EXPECT_FALSE(tutorial->SwitcherT->activeSelf());
  EXPECT_FALSE(tutorial->blocker->activeSelf());
  EXPECT_TRUE(tutorial->enemies->activeSelf());
  EXPECT_EQ(Said(), "mission");
  engine.RunFor(5.1);
  EXPECT_FALSE(tutorial->tutorialDialogue->activeSelf());
  EXPECT_FALSE(tutorial->gameObject().activeSelf());

  // After the end nothing finds the sequencer: choosing a weapon shows no tutorial text.
  tutorial->desTM->SetText("");
  ChooseWeapon();
  EXPECT_EQ(Said(), "");
}

// Hits within the last seconds each schedule both calls again: the steps run again, alike.
TEST_F(TutorialTest, EveryHitOnTheTargetSchedulesTheWeaponStepAgain) {
  HitTarget();
  engine.RunFor(4);
  // The first hit's step comes at 5 s and this one's at 9 s, so the checks at 5.1 s and 9.1 s each
  // see one of them.
  HitTarget();
  engine.RunFor(1.1);
  EXPECT_TRUE(tutorial->weaponSwitcherTutorial->activeSelf());
  // Hidden by hand, so that only another run of the step can show it again.
  tutorial->weaponSwitcherTutorial->SetActive(false);
  engine.RunFor(4);
  EXPECT_TRUE(tutorial->weaponSwitcherTutorial->activeSelf()) << "the second hit's step";
  EXPECT_FALSE(tutorial->demoEnemy->activeSelf());
}

// Choosing a weapon before the target is hit runs the mission step at once.
TEST_F(TutorialTest, TheMissionStepMayComeFirst) {
  ChooseWeapon();
  EXPECT_TRUE(tutorial->enemies->activeSelf());
  EXPECT_FALSE(tutorial->blocker->activeSelf());
  EXPECT_EQ(Said(), "mission");
}

TEST_F(TutorialTest, APausedGamePostponesTheNextStep) {
  tutorial->TriggerLookAreaWithDelay();
  engine.RunFor(6);
  Time::setTimeScale(kPauseScale);
  engine.RunFor(30);
  EXPECT_FALSE(tutorial->lookAreaTutorial->activeSelf());
  Time::setTimeScale(1);
  // Six seconds before the pause and 6.1 after it pass the 12 s delay; the 30 s in between hardly
  // count.
  engine.RunFor(6.1);
  EXPECT_TRUE(tutorial->lookAreaTutorial->activeSelf());
}

}  // namespace
}  // namespace kestrel
