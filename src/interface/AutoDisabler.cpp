/*
 * Each enabling starts a coroutine that waits and then deactivates the object, either directly or
 * through a second, delayed call. Disabling drops whichever of the two is still pending.
 */
#include "interface/AutoDisabler.h"

#include <glm/glm.hpp>

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {
constexpr float kShrunkStaySeconds = 2;
}

void AutoDisabler::describe(TypeBuilder<AutoDisabler>& t) {
  t.Base<Behaviour>();
  t.Field("time", &AutoDisabler::time);
  t.Field("isHeadshotAnim", &AutoDisabler::isHeadshotAnim);
  t.Method("DisablingHeadshotIcon", &AutoDisabler::DisablingHeadshotIcon);
}

void AutoDisabler::OnEnable() { StartCoroutine(HideAfterTime()); }

// Hidden before its time: the wait is dropped, and the next showing starts a fresh one.
void AutoDisabler::OnDisable() {
  StopAllCoroutines();
  CancelInvoke();
}

void AutoDisabler::DisablingHeadshotIcon() { gameObject().SetActive(false); }

Task AutoDisabler::HideAfterTime() {
  co_await WaitForSeconds{time};
  if (!isHeadshotAnim) {
    gameObject().SetActive(false);
    co_return;
  }
  transform().localScale = glm::vec3(0.f);
  // The object stays active at zero scale until this call: with `time` at 2 it is deactivated 4
  // seconds after it was shown.
  Invoke("DisablingHeadshotIcon", kShrunkStaySeconds);
}

}  // namespace kestrel
