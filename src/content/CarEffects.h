#pragma once
// The cars' particle effects: their looks and rates (assets/data/effects.json) and the scene's
// particle systems they emit into.
#include <string>

#include "platform/vehicle/VehicleEffects.h"

namespace skid {

class Engine;
class JsonValue;
class SceneObject;

namespace CarEffects {

struct Table {
    VehicleEffectsConfig car;
    int puffPool = 384, sparkPool = 160;  // slots of the scene's two particle systems
};

// Reads effects.json; a damaged file throws DataError naming the field.
void load();
// The looks, rates and pools from a parsed table (what load() keeps).
Table parse(const JsonValue& root);
// The scene's particle systems ("Particles/Puffs", "Particles/Sparks"), made on first use.
SceneObject* ensureParticles(Engine& e);
// Gives the car its effects (or points the ones it has at this scene's particles).
VehicleEffects* add(SceneObject& car);

}  // namespace CarEffects
}  // namespace skid
