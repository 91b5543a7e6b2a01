#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;

// A trigger volume that switches a list of objects on (or off, with `toSet` false) when the
// player first walks in.
class ObjectEnableOnTriggerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<ObjectEnableOnTriggerScript>& t);

  std::vector<Ref<GameObject>> objectToEnable;
  bool isOnce = false;  // set after the first firing
  bool toSet = true;    // the state given to the objects

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace kestrel
