/*
 * Fills the route with traffic once, at scene start: each usable spawn point gets a random car,
 * which takes over the spawner's route, direction, lane offset and tuning. From then on the cars
 * drive themselves, and the spawner keeps just the list of them.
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
    // Both ends are inclusive, and the number completes the template path, as in
    // "Prefabs/AI_Moving_Vehicle7".
    return std::uniform_int_distribution<int>(1, kTemplates)(random);
}

void CreateAIplayers::start() {
    Obj = this;
    SceneObject* route = Waypointscontainers.empty() ? nullptr : Waypointscontainers[0].get();
    for (size_t i = 0; i < Allvehicles.size(); ++i) {
        SceneObject* at = Allvehicles[i].get();
        if (!at) continue;
        int n = drawTemplate(engine().random());
        SceneObject* car = engine().scenes().instantiate(kTemplatePath + std::to_string(n));
        // The driving component is looked for on the template's first child, so the child order in
        // the template matters.
        if (!car || car->children().empty()) continue;
        car->transform().localPosition = at->transform().position();
        car->transform().localRotation = at->transform().rotation();
        auto* ai = car->children().front()->getComponent<MovingAICar>();
        if (!ai) continue;
        Allmovingvehilces.emplace_back(ai);
        ai->waypointContainer = route;
        ai->Istwoway = Istwoway;
        ai->laneOffset = laneOffset;
        // Drive scales the template's own speed, while steering replaces its value.
        ai->Speedofvehicle *= driveScale;
        if (steering > 0) ai->steeringSharpness = steering;
        // Indexed by spawn point, not by cars made, so a skipped point doesn't shift the others'
        // waypoints.
        if (i < firstWaypoint.size()) ai->currentWaypoint = firstWaypoint[i];
    }
}

}  // namespace skid
