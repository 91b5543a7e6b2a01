#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class CameraSmoothTransitionScript;
class DancePlayerHandler;
class GameObject;
class LookController;

// On the dancing character: when it first appears, picks one of the celebration's camera view
// sets at random and takes the first-person look away.
class PlayerDanceManagerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<PlayerDanceManagerScript>& t);

  std::vector<Ref<GameObject>> viewHolder;  // candidate view sets
  Ref<CameraSmoothTransitionScript> cameraHandler;
  Ref<LookController> playerCamScript;
  Ref<DancePlayerHandler> playerDanceHandler;

  void Awake() override;
};

}  // namespace kestrel
