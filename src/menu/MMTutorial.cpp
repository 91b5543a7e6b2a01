/*
 * Keeps one tutorial marker alive between menu loads and answers, from a stored preference,
 * whether the tutorial still runs.
 */
#include "menu/MMTutorial.h"

#include "core/KeepFirstInstance.h"
#include "core/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void MMTutorial::describe(TypeBuilder<MMTutorial>& t) {
  t.Base<Behaviour>();
  t.Field("sceneID", &MMTutorial::sceneID);
  t.Method("ToSetSceneID", &MMTutorial::ToSetSceneID);
}

void MMTutorial::Awake() {
  if (!Running()) {
    // The comparison keeps a marker from destroying itself when it is the carried one.
    if (Instance && Instance.get() != this) Destroy(&Instance->gameObject());
    Instance = nullptr;
    return;
  }
  KeepFirstInstance(Instance, *this);
}

void MMTutorial::ToSetSceneID(int toSet) { sceneID = toSet; }

bool MMTutorial::Running() { return PlayerPrefs::GetInt(PrefKeys::MMTutorial) == 0; }

// Tests the preference first, so callers get null as soon as the tutorial ends, even before the
// carried marker is removed.
MMTutorial* MMTutorial::Live() { return Running() ? Instance.get() : nullptr; }

}  // namespace kestrel
