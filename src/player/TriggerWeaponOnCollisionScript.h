#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class PlayerControllerWrapperScript;

// Where the remote bomb waits in a level: the player's first walk into it puts the bomb in their
// hands (the wrapper keeps the weapon held before for the return), hides the idle effect and
// switches the level's objects. It reacts once.
class TriggerWeaponOnCollisionScript : public Behaviour {
 public:
  static void describe(TypeBuilder<TriggerWeaponOnCollisionScript>& t);

  Ref<PlayerControllerWrapperScript> PCW;  // the player's; found in the scene when empty
  Ref<GameObject> effect;
  std::vector<Ref<GameObject>> objToEnable;
  std::vector<Ref<GameObject>> objToDisable;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;

  bool done() const { return isOnce; }

 private:
  bool isOnce = false;
};

}  // namespace kestrel
