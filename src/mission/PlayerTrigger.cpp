/*
 * Colliders without the tag leave `isOnce` untouched, so they cannot use up the firing.
 */
#include "mission/PlayerTrigger.h"

#include "platform/Collider.h"
#include "platform/GameObject.h"

namespace kestrel {

bool FirstPlayerEntry(const Collider& other, bool& isOnce) {
  if (isOnce || !other.gameObject().CompareTag("Player")) return false;
  isOnce = true;
  return true;
}

}  // namespace kestrel
