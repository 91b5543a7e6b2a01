#pragma once
#include <optional>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "player/ConsumableButton.h"

namespace kestrel {

class Button;
class GameObject;
class Image;
class MMStatsHolder;
class Text;
class playercontroller;

// The HUD's health-kit button: heals the player in a burst of five steps, one per frame, and
// refills over 10 s of real time before it can be pressed again. The count comes from the store
// and every kit spent leaves it.
class HealthKitHandlerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<HealthKitHandlerScript>& t);

  // What one kit gives in a mode: points per step, and the hit points at which the healing stops
  // before a step (none: no limit).
  struct Healing {
    float perStep = 0;
    std::optional<float> limit;
  };
  static std::optional<Healing> HealingIn(int mode);

  static constexpr int kHealingSteps = 5;

  int healthKitCounter = 5;  // replaced by the stored count when created
  Ref<Button> btnHealthKit;
  Ref<Image> filler;
  Ref<Text> healthKitCounterTM;
  Ref<GameObject> healthFullMessage;
  Ref<playercontroller> playerHandler;  // found in the scene when empty
  Ref<MMStatsHolder> statsHolder;

  void Awake() override;

  void OnHealthKitClick();
  Task HealthAddOn();
  Task HealthKitProgression();

  ConsumableButton button() const { return {btnHealthKit, filler, {}}; }

 private:
  float amountToAdd = 0;
};

}  // namespace kestrel
