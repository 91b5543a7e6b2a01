#pragma once
#include "platform/Engine.h"
#include "platform/Ref.h"

namespace kestrel {

// For behaviours that outlive scene changes and keep their first instance, called when `self`
// is created. The first live instance is registered and carried across scene loads. A later
// copy (brought by a reloaded scene) is deactivated at once, so that nothing finds it by type
// in the meantime, and destroyed at the end of the frame.
// For the managers of a scene, called when `self` is created: the static field names the first
// live instance; a copy made while it lives changes nothing.
template <class T>
void ClaimInstance(Ref<T>& instance, T& self) {
  if (!instance) instance = &self;
}

template <class T>
void KeepFirstInstance(Ref<T>& instance, T& self) {
  if (!instance) {
    instance = &self;
    DontDestroyOnLoad(&self.gameObject());
    return;
  }
  self.gameObject().SetActive(false);
  Destroy(&self.gameObject());
}

}  // namespace kestrel
