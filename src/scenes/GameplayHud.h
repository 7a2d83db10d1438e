#pragma once
// The gameplay scene's screens: the driving HUD (Playarea and its panels, popups and texts)
// and the results panels (level complete, continue offer, fail), built by the gameplay scene
// builder. Split from GameplayScene.cpp, which builds the world, the car's helpers and the
// camera and wires the HUD into the components.
namespace skid {
class Engine;
class Playarea;
class SceneObject;
namespace scenes {

// Builds the HUD canvas (under the dashboard) and the popup canvas (above it), with every
// object that Playarea's fields name; returns the HUD component. `gameManager` is the object
// the event play controls call.
Playarea* buildGameplayHud(Engine& e, SceneObject& gameManager);

}  // namespace scenes
}  // namespace skid
