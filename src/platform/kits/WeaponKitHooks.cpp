/*
 * Looks the hooks up on the current engine at each call.
 */
#include "platform/kits/WeaponKitHooks.h"

#include "platform/Engine.h"

namespace kestrel {

WeaponKitHooks& WeaponKitHooks::Get() { return Engine::Current().Module<WeaponKitHooks>(); }

}  // namespace kestrel
