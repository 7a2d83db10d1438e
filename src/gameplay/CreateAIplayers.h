#pragma once
// The traffic spawner: when the scene starts it puts a randomly chosen traffic-car template
// at each of its spawn points and gives every car its first waypoint container. The traffic
// system under the gameplay scene's traffic-mode object has one spawner per route.
#include <random>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace skid {

class MovingAICar;

class CreateAIplayers : public ComponentOf<CreateAIplayers> {
    SKID_COMPONENT(CreateAIplayers)
public:
    static constexpr int kTemplates = 11;
    static constexpr const char* kTemplatePath = "Prefabs/AI_Moving_Vehicle";

    static Handle<CreateAIplayers> Obj;  // the spawner that started last
    std::vector<Handle<SceneObject>> Allvehicles;
    std::vector<Handle<MovingAICar>> Allmovingvehilces;
    std::vector<Handle<SceneObject>> Waypointscontainers;
    // What the route asks of the cars spawned here: the way round they drive it, and how far
    // right of its centre line.
    bool Istwoway = false;
    float laneOffset = 0;
    float driveScale = 1;  // a road with hills asks for more drive
    float steering = 0;    // a fast road asks for a gentler lock (0: each car's own)
    // The target each spawn point starts towards, by spawn point (the start ray may change it).
    std::vector<int> firstWaypoint;

    void start() override;
    // Puts template n (1 to 11) at spawn point i, set for its route; null when it cannot.
    MovingAICar* spawn(size_t i, int n);
    // The template number drawn for a car: 1 to 11.
    static int drawTemplate(std::mt19937& random);
    static void describe(TypeBuilder<CreateAIplayers>& t);
};

}  // namespace skid
