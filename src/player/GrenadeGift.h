#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GrenadeHandlerScript;

// One grenade lying in a level: walking into it adds it to the store and to the HUD's count, and
// the grenade button is ready at once, even in the middle of a refill.
class GrenadeGift : public Behaviour {
 public:
  static void describe(TypeBuilder<GrenadeGift>& t);

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  Ref<GrenadeHandlerScript> ghs;
};

}  // namespace kestrel
