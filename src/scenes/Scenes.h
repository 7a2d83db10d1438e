#pragma once
// Builders of the scenes: each creates its scene's objects from the data tables.
namespace skid {
class Engine;
namespace scenes {
void buildStartScene(Engine& e);
void buildMenuScene(Engine& e);
void buildLevelSelection(Engine& e);
void buildGarage(Engine& e);
}  // namespace scenes
}  // namespace skid
