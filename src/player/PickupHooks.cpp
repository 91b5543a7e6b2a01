/*
 * Hands out the slots kept by whichever engine is current.
 */
#include "player/PickupHooks.h"

#include "platform/Engine.h"

namespace kestrel {

PickupHooks& PickupHooks::Get() { return Engine::Current().Module<PickupHooks>(); }

}  // namespace kestrel
