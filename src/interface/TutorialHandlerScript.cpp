/*
 * Runs the tutorial as separate steps that switch hint objects on and off and, where there is
 * something to teach, show a text through Instruct. Some steps are linked by delayed calls made by
 * name, while others wait for a caller outside this class, as the fire step waits for
 * TriggeringFireTutorial. No step checks that an earlier one has run, so the order rests on those
 * callers and on the delays.
 */
#include "interface/TutorialHandlerScript.h"

#include "core/ListEntry.h"
#include "interface/UIManagerScript.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {
constexpr float kLookDelay = 12;
constexpr float kJoystickDelay = 4;
constexpr float kStopDemoEnemyDelay = 3;
// Counted from the moment the enemy's animation flag is cleared, not from the call that started
// the weapon-switch step.
constexpr float kHideDemoEnemyDelay = 2;
constexpr float kSwitchDelay = 5;
constexpr float kEndDelay = 5;

// The values are indices into tutorialText, so their order must match the order of that list.
enum Text { kLook = 0, kJoystick = 1, kFire = 2, kSwitch = 3, kMission = 4 };
}  // namespace

void TutorialHandlerScript::describe(TypeBuilder<TutorialHandlerScript>& t) {
  t.Base<Behaviour>();
  t.Field("tutorialText", &TutorialHandlerScript::tutorialText);
  t.Field("tutorialDialogue", &TutorialHandlerScript::tutorialDialogue);
  t.Field("desTM", &TutorialHandlerScript::desTM);
  t.Field("btnFire", &TutorialHandlerScript::btnFire);
  t.Field("lookAreaTutorial", &TutorialHandlerScript::lookAreaTutorial);
  t.Field("joystickTutorial", &TutorialHandlerScript::joystickTutorial);
  t.Field("fireTriggerer", &TutorialHandlerScript::fireTriggerer);
  t.Field("weaponSwitcherTutorial", &TutorialHandlerScript::weaponSwitcherTutorial);
  t.Field("SwitcherT", &TutorialHandlerScript::SwitcherT);
  t.Field("demoEnemy", &TutorialHandlerScript::demoEnemy);
  t.Field("blocker", &TutorialHandlerScript::blocker);
  t.Field("enemies", &TutorialHandlerScript::enemies);
  t.Method("TriggerLookAreaWithDelay", &TutorialHandlerScript::TriggerLookAreaWithDelay);
  t.Method("TriggerLookAreaT", &TutorialHandlerScript::TriggerLookAreaT);
  t.Method("TriggerJoyStickTutorialWithDelay", &TutorialHandlerScript::TriggerJoyStickTutorialWithDelay);
  t.Method("TriggerJoyStickTutorial", &TutorialHandlerScript::TriggerJoyStickTutorial);
  t.Method("TriggerFireTutorial", &TutorialHandlerScript::TriggerFireTutorial);
  t.Method("TriggerWeaponSwitcherTutorial", &TutorialHandlerScript::TriggerWeaponSwitcherTutorial);
  t.Method("DisablingAnimDemoEnemy", &TutorialHandlerScript::DisablingAnimDemoEnemy);
  t.Method("DisableEnemyDemo", &TutorialHandlerScript::DisableEnemyDemo);
  t.Method("TriggerSwitchTutorialWithDelay", &TutorialHandlerScript::TriggerSwitchTutorialWithDelay);
  t.Method("TriggerMissionTutorialComplete", &TutorialHandlerScript::TriggerMissionTutorialComplete);
  t.Method("AutoDisableDes", &TutorialHandlerScript::AutoDisableDes);
}

// The controls and the fire buttons wait for their steps.
void TutorialHandlerScript::Start() {
  if (UIManagerScript* ui = UIManagerScript::Insatnce.get()) ui->ToSetPlayerUI(false);
  SetAllActive(btnFire, false);
}

void TutorialHandlerScript::Instruct(int index) {
  SetActive(tutorialDialogue, true);
  // The panel is already open at this point: with a missing entry or no desTM it still appears,
  // and the text it had before stays.
  const std::string* text = EntryAt(tutorialText, index, "tutorialText");
  if (text && desTM) desTM->SetText(Localization::Translate(*text));
}

void TutorialHandlerScript::TriggerLookAreaWithDelay() { Invoke("TriggerLookAreaT", kLookDelay); }

void TutorialHandlerScript::TriggerLookAreaT() {
  Instruct(kLook);
  SetActive(lookAreaTutorial, true);
}

void TutorialHandlerScript::TriggerJoyStickTutorialWithDelay() { Invoke("TriggerJoyStickTutorial", kJoystickDelay); }

// Swaps the look hint for the joystick hint. The fire step is not started here: fireTriggerer is
// only switched on, and TriggerFireTutorial waits for its own call.
void TutorialHandlerScript::TriggerJoyStickTutorial() {
  SetActive(lookAreaTutorial, false);
  SetActive(joystickTutorial, true);
  Instruct(kJoystick);
  SetActive(fireTriggerer, true);
}

void TutorialHandlerScript::TriggerFireTutorial() {
  Instruct(kFire);
  // Start hid these buttons; this is the first step that gives them back.
  SetAllActive(btnFire, true);
}

// Every hit on the demonstration enemy schedules both calls again.
void TutorialHandlerScript::TriggerWeaponSwitcherTutorial() {
  // Counted from one call, the animation flag is cleared at 3 seconds, and the enemy is hidden 2
  // seconds after that, at 5. The switch step is due at 5 as well, so a change to one of the three
  // delays moves the two events apart.
  Invoke("DisablingAnimDemoEnemy", kStopDemoEnemyDelay);
  Invoke("TriggerSwitchTutorialWithDelay", kSwitchDelay);
}

void TutorialHandlerScript::DisablingAnimDemoEnemy() {
  Animator* animator = demoEnemy ? demoEnemy->GetComponent<Animator>() : nullptr;
  if (animator) animator->SetBool("isTrue", false);
  // Scheduled even when the enemy or its animator is missing, so the hiding does not depend on the
  // animation.
  Invoke("DisableEnemyDemo", kHideDemoEnemyDelay);
}

void TutorialHandlerScript::DisableEnemyDemo() { SetActive(demoEnemy, false); }

void TutorialHandlerScript::TriggerSwitchTutorialWithDelay() {
  // Firing is taken away while switching is taught; TriggerMissionTutorialComplete gives the
  // buttons back.
  SetAllActive(btnFire, false);
  Log::Info("Swicher T Triggered!");
  Instruct(kSwitch);
  SetActive(weaponSwitcherTutorial, true);
}

void TutorialHandlerScript::TriggerMissionTutorialComplete() {
  SetAllActive(btnFire, true);
  SetActive(SwitcherT, false);
  Instruct(kMission);
  // The mission text stays up for 5 seconds while the way is already open and the enemies are
  // active. AutoDisableDes then closes the dialogue and deactivates this object.
  Invoke("AutoDisableDes", kEndDelay);
  SetActive(blocker, false);
  SetActive(enemies, true);
}

// The end: from now on nothing finds the sequencer, and its pending calls are dropped.
void TutorialHandlerScript::AutoDisableDes() {
  SetActive(tutorialDialogue, false);
  gameObject().SetActive(false);
}

}  // namespace kestrel
