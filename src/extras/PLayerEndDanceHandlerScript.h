#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class Transform;

// Starts the victory celebration of a base-clearing level: two seconds after the last kill the
// dancing character appears at a spot of the environment, and the HUD and the first-person rig
// go away.
class PLayerEndDanceHandlerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<PLayerEndDanceHandlerScript>& t);

  // Candidate spots of environments 0 to 3.
  std::vector<Ref<Transform>> env_1;
  std::vector<Ref<Transform>> env_2;
  std::vector<Ref<Transform>> env_3;
  std::vector<Ref<Transform>> env_4;
  Ref<GameObject> player;  // the dancing character, inactive until placed
  Ref<Transform> reposPlayer;  // the chosen spot; scene data's for other environments
  std::vector<Ref<GameObject>> objToDisable;

  void OnEnable() override;

  void ReposPlayer();
  void RePosPlayerWithDelay();

 private:
  const std::vector<Ref<Transform>>* SpotsOf(int envID) const;
};

}  // namespace kestrel
