#pragma once
// The traffic cars as assets/data/traffic.json lists them, and the bodies built from them:
// per car its template path, body shape and colours (the garage cars' body builder makes the
// body), paint choices, wheels, mass, cruising speed and extras (a lorry's box, a taxi sign,
// a police car's lights). The table also holds how the routes are laid on the world's roads
// and where the stop volumes stand.
#include <string>
#include <vector>

#include "content/CarTable.h"
#include "platform/core/Math.h"

namespace skid {

class CarMeshMemo;

class AudioSource;
class Engine;
class JsonValue;
class Renderer;
class SceneObject;
class WheelCollider;
class Material;

struct TrafficExtra {  // a box added to the body
    std::string name;
    Vec3 at, size;
    Color colour;
    bool glow = false;
};

struct TrafficCarEntry {
    CarEntry car;  // name, template path, colours, shape; params carry mass and wheel size
    std::vector<Color> paints;
    float cruise = 8;  // m/s the car settles at on the flat
    float steeringSharpness = 12;
    bool siren = false;
    std::vector<TrafficExtra> extras;
};

struct TrafficTown {  // one-way loops round every block of the town, the block on the right
    float lane = 3.2f, spacing = 20, corner = 7;
    int carsPerLoop = 1;
};

struct TrafficRoad {  // a closed road driven both ways
    std::string road;
    float lane = 5, spacing = 30;
    int ahead = 0, back = 0;  // cars each way
    float drive = 1;          // scales the cars' drive, for a road with hills to climb
    float steering = 0;       // degrees at full lock for every car here (0: each car's own)
};

struct TrafficStop {  // a stop volume ("AI_TRIGGER") or a solid obstacle (tag "Obstacle")
    std::string name, tag = "Untagged";
    Vec3 at, size;
    Color colour;
};

struct TrafficTable {
    std::vector<TrafficCarEntry> vehicles;
    TrafficTown town;
    std::vector<TrafficRoad> roads;
    std::vector<TrafficStop> stops;

    // Throws DataError naming the file and field.
    static TrafficTable parse(const JsonValue& root);
    // assets/data/traffic.json, read once; throws DataError when damaged.
    static const TrafficTable& all();
};

// What the builder made, for the traffic component to wire.
struct TrafficCarParts {
    SceneObject* root = nullptr;    // the template's root
    SceneObject* car = nullptr;     // its first child: body, colliders, wheels
    WheelCollider* wheels[4] = {};  // front left, front right, rear left, rear right
    Renderer* brakeLights[2] = {};
    Renderer* body = nullptr;             // the painted shell
    std::vector<Renderer*> paintedParts;  // bonnet and roof, painted alike
    std::vector<std::shared_ptr<Material>> paints;
    AudioSource* engine = nullptr;
    AudioSource* siren = nullptr;       // police only
    SceneObject* ray = nullptr;         // the start-waypoint ray's origin, looking ahead
    SceneObject* headlights = nullptr;  // their throw on the road ahead, shown only at night
    float centerOfMass = 0.5f;          // local height
    float drive = 10;                   // the drive factor that gives the cruising speed
};

class TrafficCars {
public:
    // Builds car `entry` at the origin, on layer `bodyLayer` (the wheels are left to its driver);
    // with `memo`, the model's meshes are shared with the cars built before it.
    static TrafficCarParts build(Engine& e, const TrafficCarEntry& entry, int bodyLayer,
                                 CarMeshMemo* memo = nullptr);

    // How tall on screen (a share of half the view's height) the car's sphere stands at the
    // nearest of its far levels: the whole car, then one mesh simpler at each.
    static constexpr float kLevelSizes[3] = {0.17f, 0.085f, 0.04f};

    // The headlights' throw: as wide as this many car widths, and this long (metres).
    static constexpr float kThrowWidths = 3.6f, kThrowLength = 20;

private:
    static void addDetailLevels(Engine& e, TrafficCarParts& p, CarMeshMemo* memo);
};

}  // namespace skid
