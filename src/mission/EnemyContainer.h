#pragma once

namespace kestrel {

// Wakes the enemies of the level: the first child of the object tagged "EnemyContainer".
void WakeEnemyContainer();

}  // namespace kestrel
