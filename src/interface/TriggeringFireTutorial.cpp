/*
 * Starts the fire step of the tutorial on the first trigger entry and closes the instruction
 * dialogue some seconds later. isOnce is the latch between entries; it is also a described field,
 * and an object that begins with it true never starts the step.
 */
#include "interface/TriggeringFireTutorial.h"

#include "core/ListEntry.h"
#include "interface/TutorialHandlerScript.h"
#include "platform/Animator.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {
constexpr float kDialogueSeconds = 4;
}  // namespace

void TriggeringFireTutorial::describe(TypeBuilder<TriggeringFireTutorial>& t) {
  t.Base<Behaviour>();
  t.Field("isOnce", &TriggeringFireTutorial::isOnce);
  t.Field("effect", &TriggeringFireTutorial::effect);
  t.Field("fireBoardAnimator", &TriggeringFireTutorial::fireBoardAnimator);
  t.Field("tHandler", &TriggeringFireTutorial::tHandler);
  t.Method("DisableDesDialogue", &TriggeringFireTutorial::DisableDesDialogue);
}

void TriggeringFireTutorial::OnTriggerEnter(Collider&) {
  if (isOnce) return;
  SetActive(effect, false);
  if (tHandler) tHandler->TriggerFireTutorial();
  if (fireBoardAnimator) fireBoardAnimator->SetEnabled(true);
  isOnce = true;
  // TriggerJoyStickTutorial showed this hint and TriggerFireTutorial does not hide it, so it is
  // hidden here.
  if (tHandler) SetActive(tHandler->joystickTutorial, false);
  // TriggerFireTutorial has opened the dialogue through Instruct; this closes it 4 seconds later,
  // whatever text it shows by then.
  Invoke("DisableDesDialogue", kDialogueSeconds);
}

void TriggeringFireTutorial::DisableDesDialogue() {
  if (tHandler) SetActive(tHandler->tutorialDialogue, false);
}

}  // namespace kestrel
