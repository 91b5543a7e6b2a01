#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;

// A trigger volume that, when the player first walks in, shows a pop-up message through the UI
// manager and switches objects on and off.
class TriggerPopUpOnTriggerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<TriggerPopUpOnTriggerScript>& t);

  bool isOnce = false;  // set after the first firing
  std::string message;
  std::vector<Ref<GameObject>> objToEnable;
  std::vector<Ref<GameObject>> objToDisable;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace kestrel
