#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

// The menu tutorial's progress marker. While the tutorial runs ("MMTutorial" 0) the first
// marker is carried across scene changes and the copies that reloaded menus bring remove
// themselves; once it is done a reloaded menu removes the carried marker, and its own stays an
// ordinary object that nothing reads. The stage lives in memory only: 0 before the weapon step,
// 1 once it is done (the menu then opens on the environment selection).
class MMTutorial : public Behaviour {
 public:
  static void describe(TypeBuilder<MMTutorial>& t);

  static inline Ref<MMTutorial> Instance;

  int sceneID = 0;

  void Awake() override;

  void ToSetSceneID(int toSet);

  // The tutorial runs until the demonstration mission is first started.
  static bool Running();
  // The carried marker while the tutorial runs, else null.
  static MMTutorial* Live();
};

}  // namespace kestrel
