#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;

// The end of an opening cut-scene: the cut-scene gives way to a short loading overlay, the
// gameplay content comes in, and the game waits on the objective panel. It belongs on an object
// that stays active: its delayed calls would go with a hidden cut-scene.
class Completed : public Behaviour {
 public:
  static void describe(TypeBuilder<Completed>& t);

  Ref<GameObject> dialoguePanel;
  Ref<GameObject> currentgameobject;  // the cut-scene
  Ref<GameObject> skip;
  Ref<GameObject> dataSpawner;
  Ref<GameObject> _loading;

  // Both end the cut-scene; each timeline binds the one it was made with.
  void HelidropContainer();
  void HeliGirlDrop();
  void Loadingfalse();
  void waitfordialoguepanel();
};

}  // namespace kestrel
