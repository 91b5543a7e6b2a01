#pragma once
// Where a player finds things in the story gameplay scenes and the main menu.

namespace kestrel::testing::paths {

// The gameplay UI.
inline constexpr const char* kCounter = "GameplayUI/HUD/SoloModeUI/EnemiesCounter";
inline constexpr const char* kLevelCounter = "GameplayUI/HUD/SoloModeUI/LevelCounter";
inline constexpr const char* kRadioText = "GameplayUI/HUD/SoloModeUI/RadioCall/RadioCallText";
inline constexpr const char* kHud = "GameplayUI/HUD";
inline constexpr const char* kPauseButton = "GameplayUI/HUD/BtnPause";
inline constexpr const char* kPauseMenuButton = "GameplayUI/PauseScreen/BtnMainMenu";
inline constexpr const char* kComplete = "GameplayUI/MissionCompleteScreen";
inline constexpr const char* kFailed = "GameplayUI/MissionFailedScreen";
inline constexpr const char* kDancer = "VictoryCelebration/DancingPlayer";
inline constexpr const char* kTimer = "Canvas/MissionTimers/TimerText";

// The start-of-mission gate.
inline constexpr const char* kSkip = "Canvas/CutsceneCanvas/SkipButton";
inline constexpr const char* kStart = "Canvas/DialoguePanel/StartButton";

}  // namespace kestrel::testing::paths
