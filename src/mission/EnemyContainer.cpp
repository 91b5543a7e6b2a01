/*
 * Activates just the first child of the tagged container; without a container or children nothing
 * happens.
 */
#include "mission/EnemyContainer.h"

#include "platform/Engine.h"

namespace kestrel {

void WakeEnemyContainer() {
  GameObject* container = FindWithTag("EnemyContainer");
  if (container && !container->children().empty()) container->children().front()->SetActive(true);
}

}  // namespace kestrel
