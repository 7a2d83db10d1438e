/*
 * Gives the SceneManager one factory per car of the table, and builds a car by looking up its path
 * and instantiating it there. Each factory runs buildCar, which assembles the object and then
 * calls the decorators. These are read at build time, so one added later reaches only cars built
 * after it.
 */
#include "content/CarTemplates.h"

#include <vector>

#include "content/CarBodyBuilder.h"
#include "content/CarTable.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace skid {
namespace {

// Created on first use, so a decorator can be added even during static initialisation.
std::vector<CarTemplates::Decorator>& decorators() {
    static std::vector<CarTemplates::Decorator> d;
    return d;
}

SceneObject* buildCar(Engine& e, const CarEntry& entry, int index) {
    // "Cars/Car05" gives "Car05". Without a slash, npos + 1 wraps to 0 and the whole path is the
    // name.
    std::string name = entry.templatePath.substr(entry.templatePath.find_last_of('/') + 1);
    SceneObject* car = e.createObject(name);
    car->addComponent<Rigidbody>();
    auto* vc = car->addComponent<VehicleController>();
    // Copied first, as the centre of mass is then replaced: the default shape gives a height of
    // 0.16 + 0.6 * 0.3 = 0.34.
    vc->params = entry.params;
    // Mass sits low in the body, a little ahead of the middle of the wheelbase.
    vc->params.centerOfMass = {0, entry.shape.clearance + entry.shape.bodyHeight * 0.3f,
                               entry.shape.wheelsAt + entry.shape.wheelbase * 0.04f};
    vc->driverControls = false;
    vc->autoReset = false;
    CarBodyBuilder::build(*car, entry, vc);
    for (const auto& d : decorators()) d(*car, entry, index);
    return car;
}

}  // namespace

void CarTemplates::addDecorator(Decorator d) {
    decorators().push_back(std::move(d));
}

void CarTemplates::registerAll(SceneManager& scenes) {
    const auto& cars = CarTable::all();
    for (size_t i = 0; i < cars.size(); ++i) {
        const CarEntry* entry = &cars[i];
        int index = int(i);
        scenes.addTemplate(entry->templatePath,
                           [entry, index](Engine& e) { return buildCar(e, *entry, index); });
    }
}

SceneObject* CarTemplates::build(SceneManager& scenes, int index) {
    const auto& cars = CarTable::all();
    if (index < 0 || size_t(index) >= cars.size()) return nullptr;
    return scenes.instantiate(cars[size_t(index)].templatePath);
}

}  // namespace skid
