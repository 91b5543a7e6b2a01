/*
 * Connects a behaviour to the current engine: coroutines and delayed calls go to its scheduler,
 * messages to the game object, and the lifecycle steps keep the engine's per-frame lists in line
 * with the enabled state. Disabling only leaves those lists; coroutines and delayed calls end when
 * the object is deactivated or the behaviour destroyed.
 */
#include "platform/Behaviour.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void Behaviour::describe(TypeBuilder<Behaviour>& t) {
  t.Field("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
}

CoroutineHandle Behaviour::StartCoroutine(Task task) {
  return Engine::Current().scheduler().Start(*this, std::move(task));
}

void Behaviour::StopCoroutine(CoroutineHandle handle) { Engine::Current().scheduler().Stop(handle); }
void Behaviour::StopAllCoroutines() { Engine::Current().scheduler().StopAll(*this); }

void Behaviour::Invoke(const std::string& method, float seconds) {
  // On an inactive object the call is dropped, not kept for later.
  if (!gameObject().activeInHierarchy()) return;
  Engine::Current().scheduler().Invoke(*this, method, seconds, 0);
}

void Behaviour::InvokeRepeating(const std::string& method, float delay, float rate) {
  if (!gameObject().activeInHierarchy()) return;
  Engine::Current().scheduler().Invoke(*this, method, delay, rate);
}

void Behaviour::CancelInvoke(const std::string& method) { Engine::Current().scheduler().CancelInvoke(*this, method); }
void Behaviour::CancelInvoke() { Engine::Current().scheduler().CancelAllInvokes(*this); }
bool Behaviour::IsInvoking(const std::string& method) const {
  return Engine::Current().scheduler().IsInvoking(*this, method);
}

void Behaviour::SendMessage(const std::string& method, const Arg& arg) const { gameObject().SendMessage(method, arg); }
void Behaviour::SendMessageUpwards(const std::string& method, const Arg& arg) const {
  gameObject().SendMessageUpwards(method, arg);
}

void Behaviour::LifecycleAwake() { Awake(); }

void Behaviour::LifecycleEnable() {
  OnEnable();
  // OnEnable may have disabled the behaviour or its object again, and then it must not enter the
  // lists.
  if (!isActiveAndEnabled()) return;
  // Start is queued only while it has not run; a later enable goes straight back to the per-frame
  // lists.
  if (started_)
    Engine::Current().AddToLists(*this);
  else
    Engine::Current().QueueStart(*this);
}

void Behaviour::LifecycleDisable() {
  Engine::Current().RemoveFromLists(*this);
  OnDisable();
}

void Behaviour::LifecycleDeactivated() {
  Engine::Current().scheduler().StopAll(*this);
  Engine::Current().scheduler().CancelAllInvokes(*this);
}

void Behaviour::LifecycleDestroy() {
  LifecycleDeactivated();
  OnDestroy();
  // Repeated because OnDestroy can itself start coroutines or delayed calls, which must not
  // outlive the behaviour.
  LifecycleDeactivated();
}

}  // namespace kestrel
