#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class Transform;

// One level layout: on its first frame it prepares the level (objects on and off, the player
// at the start point) and wakes the enemies after a delay; once every enemy of the level is
// dead it reveals its all-kills objects.
class LevelHandlerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<LevelHandlerScript>& t);

  bool isControllerDisable = false;  // cycle the first-person controller off and on at the start
  Ref<Transform> fpsPlayerPos;
  bool isEnableOnClear = false;  // when set, objToEnableOnAllKills is never revealed here
  std::vector<Ref<GameObject>> objToEnableOnAllKills;
  std::vector<Ref<GameObject>> objDisableOnStart;
  std::vector<Ref<GameObject>> objEnableOnStart;
  float enemiesDelay = 4;  // seconds of game time before the enemies wake

  void Start() override;
  void Update() override;

  void EnablingEnablingEnemy();

 private:
  bool isOnce = false;
};

}  // namespace kestrel
