#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationEvent.h"
#include "platform/Behaviour.h"
#include "platform/NamedValues.h"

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

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  // Moves the parameter toward `value`, critically damped, reaching it in about `dampTime`
  // seconds over calls that each advance `deltaTime`; a damping time of 0 or less sets it.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;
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
  void StartEvents(std::string_view name, Kind kind, int value);
  std::function<bool()> Holds(const AnimationEvent& e, Kind kind);

  // A float and the velocity of its damped moves, set together.
  struct Float {
    float value = 0;
    float velocity = 0;
  };

  NamedValues<bool> bools_;
  NamedValues<int> ints_;
  NamedValues<Float> floats_;
  std::string state_;
  std::vector<CoroutineHandle> pending_;
};

}  // namespace kestrel
