/*
 * Enabling and disabling the object both go through SetBehindUsable with opposite flags, so one
 * function decides what is blocked and what is given back. Enabling also puts the flag pictures on
 * their images.
 */
#include "interface/ToEnableOrDisableInteractionScript.h"

#include "core/ListEntry.h"
#include "core/MissionSelection.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/NavMeshAgent.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {
constexpr float kStandingSpeed = 0;
constexpr float kWalkingSpeed = 7;
}  // namespace

void ToEnableOrDisableInteractionScript::describe(TypeBuilder<ToEnableOrDisableInteractionScript>& t) {
  t.Base<Behaviour>();
  t.Field("objToDisable", &ToEnableOrDisableInteractionScript::objToDisable);
  t.Field("btnToDisable", &ToEnableOrDisableInteractionScript::btnToDisable);
  t.Field("flagImages", &ToEnableOrDisableInteractionScript::flagImages);
  t.Field("flagsSprites", &ToEnableOrDisableInteractionScript::flagsSprites);
  t.Field("agent", &ToEnableOrDisableInteractionScript::agent);
  t.Method("ToSetAnimator", &ToEnableOrDisableInteractionScript::ToSetAnimator);
}

void ToEnableOrDisableInteractionScript::OnEnable() {
  SetBehindUsable(false);
  ShowFlags();
}

void ToEnableOrDisableInteractionScript::OnDisable() { SetBehindUsable(true); }

// Stops the animator on this same object, if there is one. Nothing in this class switches it on
// again, not even a new OnEnable.
void ToEnableOrDisableInteractionScript::ToSetAnimator() {
  if (Animator* animator = GetComponent<Animator>()) animator->SetEnabled(false);
}

void ToEnableOrDisableInteractionScript::SetBehindUsable(bool usable) {
  SetAllActive(objToDisable, usable);
  for (const Ref<Button>& button : btnToDisable)
    if (button) button->interactable = usable;
  // The speed is written outright and no earlier value is saved: an agent that moved at 4 before
  // comes back at 7.
  if (agent) agent->speed = usable ? kWalkingSpeed : kStandingSpeed;
}

// A flag image without a picture of its own keeps what it shows.
void ToEnableOrDisableInteractionScript::ShowFlags() {
  for (std::size_t i = 0; i < flagImages.size(); ++i) {
    // Images and pictures are paired by index. With 3 images and 2 pictures, images 0 and 1 are
    // set and image 2 is skipped.
    const SpriteRef* sprite = EntryAt(flagsSprites, static_cast<int>(i), "flagsSprites");
    if (flagImages[i] && sprite) flagImages[i]->overrideSprite = *sprite;
  }
}

}  // namespace kestrel
