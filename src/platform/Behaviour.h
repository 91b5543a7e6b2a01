#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "platform/Arg.h"
#include "platform/Component.h"
#include "platform/Task.h"

namespace kestrel {

class Collider;
struct Collision;
template <class T>
class TypeBuilder;

// Which per-frame hooks a behaviour type overrides, so the frame calls only those.
struct BehaviourHooks {
  bool update = true;
  bool lateUpdate = true;
  bool fixedUpdate = true;
};

// The game's unit of logic. Override the moments you need (public, like these).
class Behaviour : public Component {
 public:
  static void describe(TypeBuilder<Behaviour>& t);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}

  // Runs the task at once up to its first wait; it lives with this behaviour's object.
  CoroutineHandle StartCoroutine(Task task);
  void StopCoroutine(CoroutineHandle handle);
  void StopAllCoroutines();

  // Delayed calls of this behaviour's own methods by name, on scaled time.
  void Invoke(const std::string& method, float seconds);
  void InvokeRepeating(const std::string& method, float delay, float rate);
  void CancelInvoke(const std::string& method);
  void CancelInvoke();
  bool IsInvoking(const std::string& method) const;

  // Calls a method by name on every behaviour of this object (and its parents, upwards).
  void SendMessage(const std::string& method, const Arg& arg = {}) const;
  void SendMessageUpwards(const std::string& method, const Arg& arg = {}) const;

  bool started() const { return started_; }
  const BehaviourHooks& hooks() const { return hooks_; }
  void SetHooks(const BehaviourHooks& hooks) { hooks_ = hooks; }

 protected:
  void LifecycleAwake() override;
  void LifecycleEnable() override;
  void LifecycleDisable() override;
  void LifecycleDestroy() override;
  void LifecycleDeactivated() override;

 private:
  friend class Engine;
  BehaviourHooks hooks_;
  bool started_ = false;
  bool startQueued_ = false;
  int slots_[3] = {-1, -1, -1};  // places in the engine's update, late-update and fixed-update lists
};

template <class T>
constexpr BehaviourHooks HooksOf() {
  return BehaviourHooks{!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>,
                        !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>,
                        !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>};
}

// Makes a component of type T, with its hooks known when it is a behaviour.
template <class T>
std::unique_ptr<T> MakeComponent() {
  auto c = std::make_unique<T>();
  if constexpr (std::is_base_of_v<Behaviour, T>) c->SetHooks(HooksOf<T>());
  return c;
}

}  // namespace kestrel
