/*
 * Puts traffic on a route. On start each spawn point gets a car built from a template number drawn
 * with the engine's random generator, and spawn() then copies the route's settings onto the
 * driving component found on the template's first child. Cars that spawn() set up are collected in
 * Allmovingvehilces, and an empty spawn point simply stays without one.
 */
#include "gameplay/CreateAIplayers.h"

#include <random>

#include "gameplay/MovingAICar.h"
#include "platform/core/Engine.h"

namespace skid {

SKID_REGISTER_COMPONENT(CreateAIplayers)

Handle<CreateAIplayers> CreateAIplayers::Obj;

void CreateAIplayers::describe(TypeBuilder<CreateAIplayers>& t) {
    t.field("Allmovingvehilces",
            std::function<FieldValue(const CreateAIplayers&)>([](const CreateAIplayers& c) {
                return FieldValue::ofNumber(double(c.Allmovingvehilces.size()));
            }));
    t.field("Istwoway", &CreateAIplayers::Istwoway);
    t.instance(&Obj);
}

int CreateAIplayers::drawTemplate(std::mt19937& random) {
    return std::uniform_int_distribution<int>(1, kTemplates)(random);
}

void CreateAIplayers::start() {
    Obj = this;
    for (size_t i = 0; i < Allvehicles.size(); ++i) spawn(i, drawTemplate(engine().random()));
}

MovingAICar* CreateAIplayers::spawn(size_t i, int n) {
    SceneObject* at = i < Allvehicles.size() ? Allvehicles[i].get() : nullptr;
    if (!at) return nullptr;
    SceneObject* car = engine().scenes().instantiate(kTemplatePath + std::to_string(n));
    if (!car || car->children().empty()) return nullptr;
    car->transform().localPosition = at->transform().position();
    car->transform().localRotation = at->transform().rotation();
    auto* ai = car->children().front()->getComponent<MovingAICar>();
    if (!ai) return nullptr;
    Allmovingvehilces.emplace_back(ai);
    ai->waypointContainer = Waypointscontainers.empty() ? nullptr : Waypointscontainers[0].get();
    ai->Istwoway = Istwoway;
    ai->laneOffset = laneOffset;
    // driveScale multiplies the speed the template came with, so 1 leaves it alone. Steering
    // replaces the car's own value instead, and a spawn point beyond the end of firstWaypoint
    // keeps the template's first target.
    ai->Speedofvehicle *= driveScale;
    if (steering > 0) ai->steeringSharpness = steering;
    if (i < firstWaypoint.size()) ai->currentWaypoint = firstWaypoint[i];
    return ai;
}

}  // namespace skid
