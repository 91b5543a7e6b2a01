#pragma once
#include <string>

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

}  // namespace kestrel
