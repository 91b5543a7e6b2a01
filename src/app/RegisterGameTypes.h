#pragma once
#include <string>
#include <vector>

namespace kestrel {

// Registers every component type of the runtime and the game, folder by folder in dependency
// order. Runs once per process; a later call only answers again. Returns the registry's faults
// (a name taken twice), one line each: start-up must not go on when there is any.
const std::vector<std::string>& RegisterGameTypes();

}  // namespace kestrel
