/*
 * Copies the captain's state into the follower's own AiBrain every frame; a dead follower is left
 * alone.
 */
#include "platform/kits/SquadFollower.h"

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/AiBrain.h"
#include "platform/kits/SquadCaptain.h"

namespace kestrel {

void SquadFollower::describe(TypeBuilder<SquadFollower>& t) {
  t.Base<Behaviour>();
  t.Field("captain", &SquadFollower::captain);
}

void SquadFollower::Update() {
  AiBrain* brain = GetComponent<AiBrain>();
  if (!brain || brain->dead()) return;
  SquadCaptain* lead = captain;
  AiBrain* leadBrain = lead ? lead->GetComponent<AiBrain>() : nullptr;
  const bool leading = leadBrain && !leadBrain->dead();
  // Passed on each frame, so the leader is cleared on the first update after the captain dies.
  brain->SetLeader(leading ? &lead->transform() : nullptr);
  GameObject* target = leading && leadBrain->alerted() ? leadBrain->target() : nullptr;
  // A follower already alerted keeps the target it has.
  if (target && !brain->alerted()) brain->Engage(*target);
}

}  // namespace kestrel
