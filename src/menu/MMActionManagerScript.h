#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Headbobber;
class MMPlayerWeaponHandler;
class NavMeshAgent;
class Transform;

// The pace of the menu's cinematic: stops the walking character at a fight and starts it again
// when the enemy dies, turns its weapon view to the stop's look-at point meanwhile, counts the
// kills, and after the eighth brings back everything the loop deactivated.
class MMActionManagerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<MMActionManagerScript>& t);

  static inline Ref<MMActionManagerScript> Instance;
  static constexpr int kEnemiesPerLoop = 8;

  Ref<NavMeshAgent> agent;
  Ref<Headbobber> headBob;
  std::vector<Ref<Transform>> playerLookAtPoint;  // one per stop with an enemy, in route order
  int rotatePointID = 0;
  bool doRotate = false;
  std::vector<Ref<GameObject>> weaponsMuzzles;
  std::vector<Ref<GameObject>> allObj;

  void Awake() override;
  void FixedUpdate() override;

  void StopPlayer();
  void StartPlayer();
  void SetPlayerStart();
  void activeAllObj();
  void HideMuzzles();

 private:
  void SetHeadBob(bool on);
  void SetAgentTurns(bool turns);

  Ref<MMPlayerWeaponHandler> mmPlayerWeapon;
};

}  // namespace kestrel
