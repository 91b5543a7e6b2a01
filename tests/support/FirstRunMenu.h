#pragma once
#include <gtest/gtest.h>

namespace kestrel {
class Engine;
}

namespace kestrel::testing {

// The game's content in `engine` with the first-run values a new player has (past the menu
// tutorial), and the main menu
// opened once, so that what it brings to stay (the sound manager, the selection holder) lives on
// into the scenes a test opens next.
::testing::AssertionResult OpenMenuAfterFirstRun(Engine& engine);

}  // namespace kestrel::testing
