#pragma once

namespace kestrel {

// The game mode the mode picker offers and the holder carries into the gameplay scene.
enum class GameMode { Story = 0, TeamDeathmatch = 1, FreeForAll = 2 };

// Whether a number from scene data or a button names a mode.
constexpr bool IsGameMode(int mode) { return mode >= int(GameMode::Story) && mode <= int(GameMode::FreeForAll); }

}  // namespace kestrel
