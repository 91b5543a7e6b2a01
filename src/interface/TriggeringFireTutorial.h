#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Animator;
class TutorialHandlerScript;

// The place on the way through the tutorial level where the firing step starts: the first
// collider to enter its volume starts it; later entries do nothing.
class TriggeringFireTutorial : public Behaviour {
 public:
  static void describe(TypeBuilder<TriggeringFireTutorial>& t);

  bool isOnce = false;
  Ref<GameObject> effect;
  Ref<Animator> fireBoardAnimator;
  Ref<TutorialHandlerScript> tHandler;

  void OnTriggerEnter(Collider& other) override;

  void DisableDesDialogue();
};

}  // namespace kestrel
