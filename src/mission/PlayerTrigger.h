#pragma once

namespace kestrel {

class Collider;

// For the level's trigger volumes that react to the player once: true for the first entry of a
// collider whose object carries the tag "Player". It sets `isOnce`, so later entries are ignored.
bool FirstPlayerEntry(const Collider& other, bool& isOnce);

}  // namespace kestrel
