/*
 * Looks the player up by tag once, on Awake, and turns `HB` towards its current position every
 * frame.
 */
#include "extras/LookAtPlayer.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void LookAtPlayer::describe(TypeBuilder<LookAtPlayer>& t) {
  t.Base<Behaviour>();
  t.Field("target", &LookAtPlayer::target);
  t.Field("HB", &LookAtPlayer::HB);
}

void LookAtPlayer::Awake() {
  // Without a tagged player, a `target` set beforehand stays in use.
  if (GameObject* player = FindWithTag("Player")) target = &player->transform();
}

void LookAtPlayer::Update() {
  if (HB && target) HB->LookAt(target->position());
}

}  // namespace kestrel
