#pragma once
#include <vector>

#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Button;
class GameObject;
class Image;
class NavMeshAgent;

// Makes its object modal: while it is enabled the chosen objects behind it are hidden, the
// chosen buttons locked, the flag images show the given pictures and the agent stands still;
// when it is disabled the objects are shown, the buttons unlocked and the agent walks at 7,
// whatever they were before. The pictures stay.
class ToEnableOrDisableInteractionScript : public Behaviour {
 public:
  static void describe(TypeBuilder<ToEnableOrDisableInteractionScript>& t);

  std::vector<Ref<GameObject>> objToDisable;
  std::vector<Ref<Button>> btnToDisable;
  std::vector<Ref<Image>> flagImages;
  std::vector<SpriteRef> flagsSprites;  // one per flag image
  Ref<NavMeshAgent> agent;

  void OnEnable() override;
  void OnDisable() override;

  void ToSetAnimator();

 private:
  void SetBehindUsable(bool usable);
  void ShowFlags();
};

}  // namespace kestrel
