/*
 * Turns the traffic table and the world data into the scene's cars. Moving traffic is only
 * prepared here: each route becomes a chain of waypoint objects, plus one spawner per driving
 * direction that lists where cars start and which waypoint they head for first. The moving cars
 * themselves come from templates, which have to be registered before a scene asks for one by its
 * path. Parked cars are built on the spot and get no driver. Both scene builders read world.json
 * themselves, so neither depends on the other having run.
 */
#include "scenes/GameplayTraffic.h"

#include <algorithm>
#include <vector>

#include "content/CarBodyBuilder.h"
#include "content/SoundTable.h"
#include "content/TrafficCars.h"
#include "content/world/TrafficRoutes.h"
#include "content/world/WorldScenery.h"
#include "gameplay/CreateAIplayers.h"
#include "gameplay/MovingAICar.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace skid::scenes {
namespace {

// Builds the model first, then hands its parts to the driver component. The wheels must arrive as
// front left, front right, rear left, rear right. The driver sits on `p.car`, but the caller
// receives `p.root`. A model without a body part leaves `CarBody` unset.
SceneObject* buildTrafficCar(Engine& e, const TrafficCarEntry& entry, CarMeshMemo& memo) {
    TrafficCarParts p = TrafficCars::build(e, entry, MovingAICar::kBodyLayer, &memo);
    auto* ai = p.car->addComponent<MovingAICar>();
    ai->FrontLeftWheel = p.wheels[0];
    ai->FrontRightWheel = p.wheels[1];
    ai->RearLeftWheel = p.wheels[2];
    ai->RearRightWheel = p.wheels[3];
    ai->vehicleCenterOfMass = p.centerOfMass;
    ai->steeringSharpness = entry.steeringSharpness;
    ai->Speedofvehicle = p.drive;
    if (p.body) ai->CarBody = p.body->object();
    ai->PaintedParts.assign(p.paintedParts.begin(), p.paintedParts.end());
    ai->CarBodyMaterial = p.paints;
    ai->Thisaudio = p.engine;
    ai->Siresound = p.siren;
    ai->engineSound = SoundTable::get("traffic_engine");
    ai->sirenSound = SoundTable::get("traffic_siren");
    ai->Raycastobj = p.ray;
    ai->Brakelights[0] = p.brakeLights[0];
    ai->Brakelights[1] = p.brakeLights[1];
    ai->Headlights = p.headlights;
    return p.root;
}

// Makes start places only, no cars. `starts` holds positions along the route for one direction,
// and both directions share the same waypoint container, told apart by `reverse`. Route
// coordinates serve as local positions and as terrain lookups alike, so the parents must stay
// unmoved and unscaled for the two to agree.
SceneObject* spawner(Engine& e, SceneObject& parent, const world::TrafficRoute& route, SceneObject* container,
                     const std::vector<int>& starts, bool reverse, const world::Terrain& terrain) {
    SceneObject* o = e.createObject(route.name + (reverse ? "_back" : "_ahead"), &parent);
    auto* s = o->addComponent<CreateAIplayers>();
    s->Waypointscontainers = {container};
    s->Istwoway = reverse;
    s->laneOffset = route.lane;
    s->driveScale = route.drive;
    s->steering = route.steering;
    for (size_t i = 0; i < starts.size(); ++i) {
        Vec3 at;
        float heading = 0;
        world::trafficStart(route, starts[i], reverse, at, heading);
        // The lane lies off the centre line: across a hillside its ground is higher than the
        // line's, and a car put into the slope there falls through it.
        at.y = std::max(at.y, terrain.surface(at.x, at.z));
        SceneObject* sp = e.createObject("Spawn" + std::to_string(i), o);
        // The lift comes on top of the higher of lane and ground: a lane point at 2.0 over ground
        // at 2.5 spawns at 2.8.
        sp->transform().localPosition = at + Vec3{0, 0.3f, 0};
        sp->transform().setLocalEulerAngles({0, heading, 0});
        // `Allvehicles` and `firstWaypoint` are parallel lists, so each start must add to both.
        s->Allvehicles.emplace_back(sp);
        s->firstWaypoint.push_back(world::trafficFirstTarget(route, starts[i], reverse));
    }
    return o;
}

}  // namespace

void registerTrafficTemplates(SceneManager& scenes) {
    for (const TrafficCarEntry& entry : TrafficTable::all().vehicles) {
        // The template keeps this pointer, so the table's entries must not move or go away while
        // templates can still be built.
        const TrafficCarEntry* car = &entry;
        // The cars of a model share its meshes: a street of them is built at a scene's start.
        auto memo = std::make_shared<CarMeshMemo>();
        scenes.addTemplate(entry.car.templatePath,
                           [car, memo](Engine& e) { return buildTrafficCar(e, *car, *memo); });
    }
}

int buildParkedCars(Engine& e, const std::string& dataDir) {
    const TrafficTable& table = TrafficTable::all();
    const world::WorldData data = world::readWorldData(dataDir + "/world.json");
    const int count = std::min(data.dressing.parkedCars, int(data.parking.size()));
    // Also keeps the division by `count` and the remainder by the number of models below from
    // meeting zero.
    if (count <= 0 || table.vehicles.empty()) return 0;
    const world::Terrain land(data.hills);
    SceneObject* holder = e.createObject("ParkedCars");
    std::vector<CarMeshMemo> memos(table.vehicles.size());
    // With 10 bays and 4 cars the bays taken are 0, 2, 5 and 7. As `count` never exceeds the
    // number of bays, no bay is used twice.
    for (int i = 0; i < count; ++i) {
        // Spread over the bays, so a short count still fills every row a little.
        const world::Placement& bay = data.parking[size_t(i) * data.parking.size() / size_t(count)];
        // A fixed pattern instead of chance, so the same data gives the same street: with 5 models
        // the cars take 3, 0, 2, 4, 1 and then repeat.
        const size_t model = size_t(i * 7 + 3) % table.vehicles.size();
        SceneObject* car = e.createObject("Parked" + std::to_string(i + 1), holder);
        // The bay's own height counts from the ground, so the land's height is added to it.
        car->transform().setPosition(bay.at + Vec3{0, land.surface(bay.at.x, bay.at.z), 0});
        car->transform().setRotation(Quat::euler(0, bay.heading, 0));
        // No controller and no body: it stands where it is put, and its chassis box is solid.
        CarBodyBuilder::build(*car, table.vehicles[model].car, nullptr, &memos[model]);
    }
    return count;
}

// Returns the number of start places over all routes and both directions.
int buildTraffic(Engine& e, SceneObject& parent, const std::string& dataDir) {
    const TrafficTable& table = TrafficTable::all();
    const world::WorldData data = world::readWorldData(dataDir + "/world.json");
    SceneObject* system = e.createObject("TrafficSystem", &parent);
    SceneObject* routes = e.createObject("Routes", system);
    const world::Terrain terrain(data.hills);
    int cars = 0;
    for (const world::TrafficRoute& r : world::trafficRoutes(data, table)) {
        SceneObject* container = e.createObject("Waypoints_" + r.name, routes);
        // A route of 5 points gives Waypoint0 to Waypoint3 and then a second Waypoint0 at the end.
        for (size_t i = 0; i < r.points.size(); ++i) {
            // The repeated first waypoint keeps its name, so a name finds the first of the two.
            size_t n = i + 1 == r.points.size() ? 0 : i;
            SceneObject* w = e.createObject("Waypoint" + std::to_string(n), container);
            w->tag = "Waypoint";
            w->transform().localPosition = r.points[i];
        }
        if (!r.ahead.empty()) spawner(e, *system, r, container, r.ahead, false, terrain);
        if (!r.back.empty()) spawner(e, *system, r, container, r.back, true, terrain);
        cars += int(r.ahead.size() + r.back.size());
    }
    SceneObject* stops = e.createObject("Stops", system);
    for (const TrafficStop& s : table.stops) {
        SceneObject* o = e.createObject(s.name, stops);
        o->tag = s.tag;
        o->transform().localPosition = s.at;
        auto* box = o->addComponent<BoxCollider>();
        box->setSize(s.size);
        // The trigger stays unscaled and invisible, so its collider keeps the full size set above.
        // The other stops go on to get a visible box.
        if (s.name == "AI_TRIGGER") {
            box->setTrigger(true);
            continue;
        }
        auto* r = o->addComponent<Renderer>();
        r->mesh = Mesh::box();
        auto m = std::make_shared<Material>(s.name + "Mat");
        m->setColor(s.colour);
        r->setSharedMaterial(m);
        // Without this reset the size would count twice: a stop 4 long would get a collider 16
        // long.
        box->setSize(Vec3::one());  // the object's scale gives both its size
        o->transform().localScale = s.size;
    }
    return cars;
}

}  // namespace skid::scenes
