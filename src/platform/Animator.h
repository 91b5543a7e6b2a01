#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AnimationEvent.h"
#include "platform/Behaviour.h"

namespace kestrel {

// A parameterised animation controller: bool, int, float and trigger parameters by name (an
// unset one reads as false or 0), the state last played, and the timed events of scene data
// that parameter changes start (see AnimationEvent). A disabled animator keeps its parameters
// but starts no events.
class Animator : public Behaviour {
 public:
  static void describe(TypeBuilder<Animator>& t);

  float speed = 1;
  std::vector<AnimationEvent> events;

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  // Moves the parameter toward `value`, critically damped, reaching it in about `dampTime`
  // seconds over calls that each advance `deltaTime`; a damping time of 0 or less sets it.
  void SetFloat(const std::string& name, float value, float dampTime, float deltaTime);
  float GetFloat(const std::string& name) const;
  // A trigger is a bool that stays set until reset; reads through GetBool.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void Play(const std::string& state);
  const std::string& currentState() const { return state_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class Kind { Bool, Int };
  // The events of a bool or trigger now at `value` (0 or 1), or of an int changed to `value`.
  void StartEvents(const std::string& name, Kind kind, int value);
  std::function<bool()> Holds(const AnimationEvent& e, Kind kind);

  std::unordered_map<std::string, bool> bools_;
  std::unordered_map<std::string, int> ints_;
  std::unordered_map<std::string, float> floats_;
  std::unordered_map<std::string, float> floatVelocities_;
  std::string state_;
  std::vector<CoroutineHandle> pending_;
};

}  // namespace kestrel
