/*
 * Sends a component's lifecycle notifications once per transition: awoken_, live_ and destroyed_
 * record what was already announced, so a repeated Run call does nothing.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

Transform& Component::transform() const { return owner_->transform(); }

const TypeInfo* Component::typeInfo() const {
  // A null result is not kept, so the next call looks again.
  if (!type_) type_ = TypeRegistry::Of(*this);
  return type_;
}

std::string Component::typeName() const {
  const TypeInfo* t = typeInfo();
  return t ? t->name : "Component";
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!owner_ || !owner_->activeInHierarchy() || !awoken_ || destroyed_) return;
  if (value)
    RunEnable();
  else
    RunDisable();
}

bool Component::isActiveAndEnabled() const { return live_; }

void Component::RunAwake() {
  if (awoken_) return;
  awoken_ = true;
  LifecycleAwake();
}

void Component::RunEnable() {
  if (live_ || destroyed_) return;
  // Set before the callback, so a SetEnabled(false) made inside it finds the component live and
  // announces the disable.
  live_ = true;
  LifecycleEnable();
}

void Component::RunDisable() {
  if (!live_) return;
  live_ = false;
  LifecycleDisable();
}

void Component::RunDestroy() {
  if (destroyed_) return;
  RunDisable();
  destroyed_ = true;
  if (awoken_) LifecycleDestroy();
}

}  // namespace kestrel
