#pragma once
// The gameplay scene's traffic: the eleven traffic-car templates, and the traffic system
// (routes, spawners and stop volumes) under the traffic-mode object that GameManager shows.
#include <string>

namespace skid {
class Engine;
class SceneManager;
class SceneObject;
namespace scenes {

// Registers "Prefabs/AI_Moving_Vehicle1" .. 11 from the traffic table.
void registerTrafficTemplates(SceneManager& scenes);
// Builds "TrafficSystem" under `parent` from the world and traffic tables in `dataDir`.
// Returns the number of cars it will spawn. Throws DataError on a damaged table.
int buildTraffic(Engine& e, SceneObject& parent, const std::string& dataDir);
// Stands the world's parked cars ("parking" bays, "dressing.parkedCars" of them) under a new
// "ParkedCars" object: the traffic models' bodies, still and solid, sharing each model's meshes.
// Returns how many it stood.
int buildParkedCars(Engine& e, const std::string& dataDir);

}  // namespace scenes
}  // namespace skid
