#pragma once
#include <string>
#include <vector>

namespace kestrel {

// Registers every component type of the runtime and the game, folder by folder in dependency
// order. Runs once per process; a later call only answers again. Returns the registry's faults
// (a name taken twice), one line each: start-up must not go on when there is any.
const std::vector<std::string>& RegisterGameTypes();

// What the program, the tests and the benchmarks do before anything else: the types, then the
// game's hooks into the kits, which every engine installs when it is created. Runs once per
// process; returns the registry's faults as RegisterGameTypes does.
const std::vector<std::string>& StartUpGame();

}  // namespace kestrel
