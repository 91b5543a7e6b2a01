#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/Object.h"

namespace kestrel {

class GameObject;
class Transform;
struct TypeInfo;

// Something attached to a game object. Behaviours add the game's moments; other components
// (colliders, UI, audio) use the lifecycle notifications to follow their object's state.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const TypeInfo* typeInfo() const;
  std::string typeName() const;

  template <class T>
  T* GetComponent() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled, on an object that is active in the hierarchy, with its first activation done.
  bool isActiveAndEnabled() const;
  bool awoken() const { return awoken_; }

 protected:
  // Once, at the object's first activation in the hierarchy.
  virtual void LifecycleAwake() {}
  // Every transition of enabled-and-active.
  virtual void LifecycleEnable() {}
  virtual void LifecycleDisable() {}
  // Once, when destroyed after its first activation.
  virtual void LifecycleDestroy() {}
  // Whenever the object leaves the hierarchy's active part, enabled or not.
  virtual void LifecycleDeactivated() {}

 private:
  friend class GameObject;
  friend class Engine;
  void RunAwake();
  void RunEnable();
  void RunDisable();
  void RunDestroy();

  GameObject* owner_ = nullptr;
  mutable const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // enabled-and-active as last announced
  bool destroyed_ = false;
};

// `dynamic_cast<T*>(component)`, with the answer kept for each type of component met: the
// runtime's cast compares type names letter by letter, and the component searches ask it
// thousands of times a frame about the same few types. A slot holds the last type met there;
// another type in the same slot is asked again.
template <class T>
T* CastComponent(Component* component) {
  if constexpr (!std::is_base_of_v<Component, T>) {
    return dynamic_cast<T*>(component);
  } else {
    struct Slot {
      const std::type_info* type = nullptr;
      bool isA = false;
    };
    thread_local std::array<Slot, 64> slots;
    if (!component) return nullptr;
    const std::type_info* type = &typeid(*component);
    Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) % slots.size()];
    if (slot.type != type) slot = {type, dynamic_cast<T*>(component) != nullptr};
    return slot.isA ? static_cast<T*>(component) : nullptr;
  }
}

}  // namespace kestrel
