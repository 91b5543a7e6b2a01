#pragma once
#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class AudioSource;
class MMPlayerWeaponHandler;

// A weapon model of the menu's cinematic: the sounds and the muzzle flash of its animations'
// events, and the hand-over to the next model after its hide animation.
class MMWeaponsSoundHandler : public Behaviour {
 public:
  static void describe(TypeBuilder<MMWeaponsSoundHandler>& t);

  ClipRef fireSfx;
  ClipRef readySFX;
  ClipRef reloadSFX;
  Ref<GameObject> muzzle;
  Ref<GameObject> nextWeaponModel;
  Ref<MMPlayerWeaponHandler> mPlayerWeaponHandler;

  void Awake() override;

  void TriggerFireSFX();
  void TriggerReloadSFX();
  void TriggerReadySFX();
  void SetNextWeapon();

 private:
  bool Muted() const;

  Ref<AudioSource> source_;
};

}  // namespace kestrel
