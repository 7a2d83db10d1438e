#pragma once
// The five scenes of the game in build order, and the object templates.
#include "platform/core/SceneManager.h"

namespace skid::scenes {

inline constexpr const char* kStartScene = "0_StartScene";  // build index 0
inline constexpr const char* kMenuScene = "0_MenuScene";  // build index 1: the start scene loads it by index
inline constexpr const char* kLevelSelection = "0_LevelSelection";
inline constexpr const char* kCarSelection = "0_CarSelection";
inline constexpr const char* kGameplay = "Gameplay";

// Lists the scenes with the builders that exist so far.
void registerScenes(SceneManager& scenes);

}  // namespace skid::scenes
