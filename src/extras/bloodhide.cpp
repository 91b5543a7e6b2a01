/*
 * Each enabling schedules hidepanel by the name registered in describe, and the call 0.5 seconds
 * later deactivates the object, ready for another showing.
 */
#include "extras/bloodhide.h"

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {
constexpr float kShowSeconds = 0.5f;
}  // namespace

void bloodhide::describe(TypeBuilder<bloodhide>& t) {
  t.Base<Behaviour>();
  t.Method("hidepanel", &bloodhide::hidepanel);
}

void bloodhide::OnEnable() { Invoke("hidepanel", kShowSeconds); }

void bloodhide::hidepanel() { gameObject().SetActive(false); }

}  // namespace kestrel
