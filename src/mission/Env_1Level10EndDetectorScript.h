#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Animator;
class GameObject;

// The scripted ending of a level: when the player first reaches the spot, control is taken
// away and a character talks; the end of the talk (a scene binding) asks for the
// mission-complete screen.
class Env_1Level10EndDetectorScript : public Behaviour {
 public:
  static void describe(TypeBuilder<Env_1Level10EndDetectorScript>& t);

  Ref<Animator> policeChiefAnimator;
  Ref<GameObject> effect;  // the marker of the spot
  std::vector<Ref<GameObject>> cutSceneData;
  std::vector<Ref<GameObject>> objToEnable;
  std::vector<Ref<GameObject>> objToDisable;

  void OnTriggerEnter(Collider& other) override;

  void TriggerMissionCompleteScreen();

 private:
  bool isOnce = false;
};

}  // namespace kestrel
