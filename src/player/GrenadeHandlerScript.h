#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "player/ConsumableButton.h"

namespace kestrel {

class Button;
class GameObject;
class GrenadeThrower;
class Image;
class Text;

// The HUD's grenade button: spends a grenade, has the weapon kit throw it from the view, and
// refills over 10 s of real time under its blocker. The count comes from the store and every
// grenade spent leaves it.
class GrenadeHandlerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<GrenadeHandlerScript>& t);

  int grenadeCounter = 5;  // replaced by the stored count when created
  Ref<Button> btnGrenade;
  Ref<Image> filler;
  Ref<Text> grenadeCounterTM;
  Ref<GameObject> grenadeBlocker;
  Ref<GrenadeThrower> thrower;  // the weapon kit's throw; found in the scene when empty

  void Awake() override;

  void OnGrenadeClick();
  Task GrenadeProgression();

  ConsumableButton button() const { return {btnGrenade, filler, grenadeBlocker}; }

 private:
  void Throw();
};

}  // namespace kestrel
