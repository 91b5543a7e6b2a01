/*
 * Runs a hold-to-collect pickup. The trigger callbacks show or hide the button and bar for a
 * "Player" collider, the button handlers set two flags, and Update reads those flags each frame,
 * starting Progress tasks that all fill the same bar. The task that sees the bar full calls Take,
 * which raises the hooks and hides the pickup. Take also sets isComplete, which ends the remaining
 * tasks and stops both triggers from reacting.
 */
#include "player/PlayerPickUpItemScript.h"

#include "core/ListEntry.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/Hook.h"
#include "player/PickupHooks.h"

namespace kestrel {

namespace {

constexpr double kProgressWait = 0.15;  // scaled time
constexpr float kProgressStep = 0.001f;

}  // namespace

void PlayerPickUpItemScript::describe(TypeBuilder<PlayerPickUpItemScript>& t) {
  t.Base<Behaviour>();
  t.Field("objToPick", &PlayerPickUpItemScript::objToPick);
  t.Field("isPress", &PlayerPickUpItemScript::isPress);
  t.Field("isTap", &PlayerPickUpItemScript::isTap);
  t.Field("filler", &PlayerPickUpItemScript::filler);
  t.Field("btnPressButton", &PlayerPickUpItemScript::btnPressButton);
  t.Field("effect", &PlayerPickUpItemScript::effect);
  t.Field("bombIcon", &PlayerPickUpItemScript::bombIcon);
  t.Field("messageOnPickup", &PlayerPickUpItemScript::messageOnPickup);
  t.Method("OnButtonDown", &PlayerPickUpItemScript::OnButtonDown);
  t.Method("OnButtonUp", &PlayerPickUpItemScript::OnButtonUp);
}

void PlayerPickUpItemScript::Update() {
  // isTap outlasts isPress: after a release it is still true for one Update, which empties the bar
  // once and then goes idle.
  if (!isTap) return;
  if (isPress) {
    Log::Info("Is Press!");
    // With 100 tasks past their first wait, the bar gains about 0.1 in each 0.15 s.
    StartCoroutine(Progress());
  } else {
    isTap = false;
    SetFill(0);
  }
}

void PlayerPickUpItemScript::OnTriggerEnter(Collider& other) {
  if (!isComplete && other.gameObject().CompareTag("Player")) ShowHold(true);
}

void PlayerPickUpItemScript::OnTriggerExit(Collider& other) {
  if (isComplete || !other.gameObject().CompareTag("Player")) return;
  SetFill(0);
  ShowHold(false);
}

void PlayerPickUpItemScript::OnButtonDown() {
  Log::Info("On Mouse Down");
  isPress = isTap = true;
}

void PlayerPickUpItemScript::OnButtonUp() {
  Log::Info("On Mouse Up");
  isPress = false;
}

// The fill is added in steps of 0.001, which do not sum to exactly 1: the item is taken once the
// bar is full.
Task PlayerPickUpItemScript::Progress() {
  co_await WaitForSeconds{kProgressWait};
  // A release is noticed only here, after the wait, so a task can outlive a release and new press
  // shorter than 0.15 s.
  while (isPress && !isComplete) {
    Image* bar = filler;
    if (!bar) co_return;
    bar->SetFillAmount(bar->fillAmount() + kProgressStep);
    if (bar->fillAmount() >= 1) {
      Take();
      co_return;
    }
    co_await WaitForSeconds{kProgressWait};
  }
}

void PlayerPickUpItemScript::ShowHold(bool inRange) {
  SetActive(btnPressButton, inRange);
  if (Image* bar = filler) bar->gameObject().SetActive(inRange);
  SetActive(effect, !inRange);
}

void PlayerPickUpItemScript::SetFill(float amount) {
  if (Image* bar = filler) bar->SetFillAmount(amount);
}

void PlayerPickUpItemScript::Take() {
  // Set before anything else, so that no other waiting Progress task can take the item again.
  isComplete = true;
  SetActive(objToPick, true);
  SetActive(objToPick, false);
  const PickupHooks& hooks = PickupHooks::Get();
  Raise(hooks.collectObjective, kObjectiveLevel);
  SetActive(btnPressButton, false);
  if (Image* bar = filler) bar->gameObject().SetActive(false);
  SetActive(bombIcon, true);
  Raise(hooks.popUp, messageOnPickup);
  gameObject().SetActive(false);
}

}  // namespace kestrel
