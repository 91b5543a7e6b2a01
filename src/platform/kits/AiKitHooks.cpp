/*
 * Fetches the hooks from the current engine's module at every call.
 */
#include "platform/kits/AiKitHooks.h"

#include "platform/Engine.h"

namespace kestrel {

AiKitHooks& AiKitHooks::Get() { return Engine::Current().Module<AiKitHooks>(); }

}  // namespace kestrel
