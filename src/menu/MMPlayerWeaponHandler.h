#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Animation;

// The weapon view of the menu's cinematic: plays each weapon's animations by stage (0 stop
// firing, 1 fire, 2 reload, 3 hide; any other stage does nothing) and holds the mute flag that
// every cinematic sound checks.
class MMPlayerWeaponHandler : public Behaviour {
 public:
  static void describe(TypeBuilder<MMPlayerWeaponHandler>& t);

  Ref<Animation> pdrAnimation;
  Ref<Animation> smgAnimator;
  Ref<Animation> carbineAnimator;
  Ref<Animation> thumperAnim;
  Ref<Animation> scrifleAniamtor;
  std::vector<Ref<GameObject>> weaponsMuzzle;
  bool isMuteSFX = false;

  void TrigerPDRAnim(int stage);
  void TrigerSMGAnim(int stage);
  void TrigerCarbineAnim(int stage);
  void TrigerThumperAnim(int stage);
  void TrigerScrifleAnim(int stage);
};

}  // namespace kestrel
