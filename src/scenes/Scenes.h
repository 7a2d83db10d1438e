#pragma once
// Builders of the scenes: each creates its scene's objects from the data tables.
namespace skid {
class AdManager;
class Engine;
namespace scenes {
void buildStartScene(Engine& e);
void buildMenuScene(Engine& e);
void buildLevelSelection(Engine& e);
void buildGarage(Engine& e);
void buildGameplay(Engine& e);
// The replay scene: the gameplay world lit the same, with nothing of a run, playing the
// replay asked for (ReplayWatch).
void buildReplayScene(Engine& e);
// The managers that live for the whole process (AdManager with its bridge, Sound_Manager), as
// the start scene makes them; `skidline --play` makes them without the start scene.
AdManager* buildShellManagers(Engine& e);
}  // namespace scenes
}  // namespace skid
