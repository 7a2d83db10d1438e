#pragma once
// The garage's car templates, one per car of the car table, registered by resource path.
// Each builds a drivable car: its body and chassis, a Rigidbody and a VehicleController with
// the car's handling (driver controls off and the automatic righting off: the game turns
// them on where it needs them), then whatever the decorators add.
#include <functional>

namespace skid {

class SceneManager;
class SceneObject;
struct CarEntry;

class CarTemplates {
public:
    // Later layers add their components to every car here (appearance state, trigger
    // handling, sensors...). Called after the car is built, before it wakes.
    using Decorator = std::function<void(SceneObject& car, const CarEntry& entry, int index)>;
    static void addDecorator(Decorator d);

    // Registers every car of CarTable::all() under its path.
    static void registerAll(SceneManager& scenes);
    // Builds car `index` of the table now (null for an index outside it).
    static SceneObject* build(SceneManager& scenes, int index);
};

}  // namespace skid
