#pragma once
#include <optional>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class UIManagerScript;

// Slow motion for the mission: the key S drops the game to `slowDownFactor` of normal speed,
// StopTime stands it still and StartTime brings it back to normal at once.
class TimeManagerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<TimeManagerScript>& t);

  static inline Ref<TimeManagerScript> Instance;

  Ref<UIManagerScript> UIM;  // not used
  Ref<GameObject> player;    // not used
  float slowDownFactor = 0.05f;
  float slowDownLength = 2;  // seconds of real time for the return from 0 to normal speed
  bool isTime = false;       // the time scale is returning to normal

  void Awake() override;
  void Update() override;

  void DoSlowMotion();
  void StopTime();
  void StartTime();

 private:
  void ReturnTowardNormalSpeed();
  void RestorePhysicsStep();

  // The physics step from before slow motion, given back once the game runs at normal speed.
  std::optional<float> normalFixedStep;
};

}  // namespace kestrel
