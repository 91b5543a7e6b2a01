#pragma once

namespace kestrel {

// The scene names fixed in the game's code; every other scene name is scene data.
inline constexpr const char* kMainMenuScene = "MM";
inline constexpr const char* kWeaponSelectionScene = "WeaponSelection";
inline constexpr const char* kWarhouseEnvironmentScene = "WarhouseEnvironment";
inline constexpr const char* kFirstGameplayScene = "GamePlay_Env_1";

}  // namespace kestrel
