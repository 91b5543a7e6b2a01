#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class HealthKitHandlerScript;

// One health kit lying in a level: walking into it adds it to the HUD's count and to the store,
// and makes the kit button pressable (a refill under way goes on).
class MedkitGift : public Behaviour {
 public:
  static void describe(TypeBuilder<MedkitGift>& t);

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  Ref<HealthKitHandlerScript> hk;
};

}  // namespace kestrel
