#pragma once

namespace kestrel {

// Registers every component type of this folder with the type registry.
void RegisterAdvertsTypes();

}  // namespace kestrel
