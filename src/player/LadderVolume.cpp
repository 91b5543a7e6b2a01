/*
 * Puts a player's controller into climbing mode while it is inside the trigger. Entering sets the
 * climb flag and directions, LateUpdate keeps refreshing the hold point, and leaving clears the
 * flag.
 */
#include "player/LadderVolume.h"

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"
#include "player/playercontroller.h"

namespace kestrel {

void LadderVolume::describe(TypeBuilder<LadderVolume>& t) {
  t.Base<Behaviour>();
  t.Field("climbDirection", &LadderVolume::climbDirection);
}

// The point the climber is pulled to follows it up and down the ladder, once it has moved.
void LadderVolume::LateUpdate() {
  if (climber_) Hold(*climber_);
}

void LadderVolume::OnTriggerEnter(Collider& other) {
  playercontroller* climber = other.gameObject().GetComponent<playercontroller>();
  if (!climber) return;
  climber_ = climber;
  climber->climbladder = true;
  climber->climbdirection = climbDirection;
  climber->ladderforward = transform().forward();
  // Sets the hold point at once, so the controller does not use an old one before the next
  // LateUpdate.
  Hold(*climber);
}

void LadderVolume::OnTriggerExit(Collider& other) {
  playercontroller* climber = other.gameObject().GetComponent<playercontroller>();
  // Only the climber being held can end the climb; another controller leaving is ignored.
  if (!climber || climber != climber_.get()) return;
  climber->climbladder = false;
  climber_ = nullptr;
}

// A ladder at (2, 0, 5) with the climber at height 3 gives (2, 3, 5).
void LadderVolume::Hold(playercontroller& climber) {
  glm::vec3 line = transform().position();
  line.y = climber.transform().position().y;
  climber.ladderposition = line;
}

}  // namespace kestrel
