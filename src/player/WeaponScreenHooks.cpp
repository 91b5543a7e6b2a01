/*
 * Fetches the hook slots belonging to the current engine.
 */
#include "player/WeaponScreenHooks.h"

#include "platform/Engine.h"

namespace kestrel {

WeaponScreenHooks& WeaponScreenHooks::Get() { return Engine::Current().Module<WeaponScreenHooks>(); }

}  // namespace kestrel
