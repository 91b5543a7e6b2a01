#pragma once
#include <glm/glm.hpp>

#include "platform/Ref.h"

namespace kestrel {

class GameObject;

// What one bullet does to a barrel, a car or a carton: 20 off its health. True only for the hit
// that breaks it (health at or below 0 for the first time): a broken object is not broken again,
// so the pellets of one shot or later shots at a wreck start no second blast and count no second
// kill.
bool TakeDestructibleHit(float& health, bool& broken);

// The destructible behind a collider the weapon kit's bullet struck (tagged "Barrel", "Carton"
// or "car"): it takes the hit.
void HitDestructible(GameObject& struck);

// What a broken object leaves where it stood: a copy of an optional template, unturned; a missing
// template skips it.
GameObject* SpawnAt(const Ref<GameObject>& prototype, const glm::vec3& position);

}  // namespace kestrel
