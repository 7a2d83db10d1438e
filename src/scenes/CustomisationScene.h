#pragma once
// The garage's customisation canvas and its 3D colour pickers.
#include <vector>

namespace skid {
class Engine;
class SceneObject;
class CarSelectionHandler;
struct CarEntry;
}  // namespace skid

namespace skid::scenes {

// Builds the options list, the six pages and their shops under `canvas`, and the five colour
// pickers in front of the garage camera `camera`.
void buildCustomisation(Engine& e, CarSelectionHandler& h, SceneObject* canvas, SceneObject* camera,
                        const std::vector<CarEntry>& cars);

}  // namespace skid::scenes
