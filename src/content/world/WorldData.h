#pragma once
// The world as assets/data/world.json describes it, read into plain values. Reading checks
// every field's kind and range (positions inside the land and the sea, lists and counts
// bounded) and throws DataError naming the file, the field and what it should hold; nothing
// is built from a file that does not read whole.
#include <map>
#include <string>
#include <vector>

#include "platform/core/JsonFile.h"
#include "platform/core/Math.h"

namespace skid::world {

struct MaterialData {
    std::string name;
    Color color;
    std::string texture;  // "" for none
    float tile = 4;       // metres per texture repeat
    std::string shader = "lit";
    bool night = false;  // a light that shows only at night (lamps' pools on the road)
};

struct RoadKind {
    std::string material = "asphalt";
    std::string line;    // centre-line paint material ("" for none)
    float sidewalk = 0;  // width of the raised walk each side
    float lampSpacing = 0;
    float treeSpacing = 0;
    float barrier = 0;  // height of a crash barrier each side (0: none)
};

struct Road {
    std::string name, kind;
    float width = 10;
    bool closed = false;
    bool smooth = false;       // a curve through the points rather than straight legs
    std::vector<Vec2> points;  // x, z
};

struct Town {
    Vec2 origin;  // south-west corner (x, z) of the grid of streets
    int cols = 0, rows = 0;
    float pitch = 100, streetWidth = 12;
    int seed = 1;
    float minHeight = 8, maxHeight = 40;
    int lotsPerSide = 3;
    std::vector<std::string> facades;  // building materials to choose from
    std::vector<Vec2> parks;           // blocks (col, row) kept as parks
};

struct Block {  // a hand-placed building or solid block
    Vec3 at;    // centre of the base
    Vec3 size;
    float heading = 0;
    std::string material = "warehouse";
};

struct Hill {
    Vec2 at;
    float radius = 100, height = 20;
};

struct Ramp {
    Vec3 at;  // foot of the ramp, middle of its width
    float heading = 0, length = 10, width = 6, rise = 1.5f;
    std::string material = "ramp";
};

struct Prop {
    std::string kind;  // tree, lamp, container, bollard, crane, cone, barrier
    Vec3 at;
    float heading = 0;
    std::string material;
};

struct Area {  // an axis-aligned box in the world
    Vec3 min, max;
    std::string material;
};

// What closes the world where the land meets no sea: a fence along the land's edge (the rim
// hills in "hills" rise to it) with a solid wall above it no jump clears, and a floor far below
// everything that brings back whatever falls through as a fall-off does.
struct WorldEdge {
    float fence = 0;  // height of the drawn fence (0: no fence or wall)
    float wall = 0;   // height of the solid wall over the ground at the edge
    std::string material = "fence";
    float below = -40;  // the top of the fall-off floor under the world
};

// How the streets are furnished: benches, bins and signs along the walks every
// `furnitureSpacing` metres, a bus stop every `busStopEvery` pieces, traffic lights and
// zebra crossings at the town's junctions, lamps' light pools on the road at night, and
// rooftop clutter on a share of the buildings.
struct Dressing {
    float furnitureSpacing = 0;  // 0: none
    int busStopEvery = 0;        // 0: no bus stops
    bool trafficLights = false;
    bool crossings = false;
    float edgeLines = 0;   // inset of the solid edge line from a street's kerb (0: none)
    float lightPool = 0;   // radius of a lamp's pool of light on the road at night (0: none)
    float rooftops = 0;    // share of buildings with plant on the roof, 0..1
    float shopHeight = 0;  // height of the shop fronts on a town building's ground floor (0: none)
    float tint = 0;        // how far a building's colour strays from its material's, 0..1
    std::string shopfront = "shopfront";
    int parkedCars = 0;  // traffic bodies standing in the parking bays, at most one a bay
    Vec2 headlights;     // the player's headlights' throw on the road at night: width, length (0: none)
    bool verges = true;  // worn earth beside the tarmac out of town
};

struct Landmark {      // a tall thing a player finds their way by
    std::string kind;  // tower, spire, mast, lighthouse
    Vec2 at;
    float height = 60;
    std::string material;
};

struct Placement {
    Vec3 at;
    float heading = 0;
};

struct Pickup {
    std::string tag;  // "diamond" or "dollar"
    Vec3 at;
};

struct SpeedTrap {
    Placement where;
    float width = 14;
    int speed = 80, reward = 200;
};

struct EventVolume {
    std::string tag;  // driftevent, timetrail, parkour, boxbreak
    Vec3 at, size;
};

// A crane whose arm swings over a walkway; a figure walking the way drops its load.
struct CraneSite {
    Vec3 at;
    float heading = 0;
    float swing = 5, swingTime = 1;  // degrees to each side, seconds per swing
    Vec3 walkFrom, walkTo;           // the figure's walk, back and forth under the load
    float walkTime = 10;             // seconds one way
};

struct LinePoint {
    Vec3 at;
    bool drift = false;  // a turn to take sliding
    float speed = 0;     // m/s to pass here at most, up to the next point (0: as the curve allows)
};

struct Gate {
    Vec3 at;
    float heading = 0, width = 12;
    float speed = 0;              // m/s to pass the gate at most (0: as the curve allows)
    std::vector<LinePoint> line;  // racing-line hints on the way to this gate
};

struct Course {
    Placement spawn;
    float time = 60;
    int drift = 0;
    std::string mission;
    std::vector<Gate> gates;
    std::vector<Pickup> pickups;
    std::vector<Block> platforms;  // parkour: solid blocks that belong to the course
    std::vector<Ramp> ramps;
    std::vector<Area> destroyers;
};

struct WorldData {
    float cellSize = 100;
    Color sky, fogColor;
    float fogStart = 200, fogEnd = 700;
    // At the low quality level: a nearer fog (nothing past its end is drawn) and a plainer
    // dressing, the touches without colliders left out; the rest as above.
    struct LowQuality {
        float fogStart = 200, fogEnd = 700;
        Dressing dressing;
    } low;
    float dayStart = 43200;  // the clock at the start of a run, seconds of the day
    int daySpeed = 60;       // game seconds per real second
    std::map<std::string, MaterialData> materials;
    Area land;  // the ground's extent, top at y = 0
    // What the land is to a tyre off the roads and lots (a surface of handling.json and
    // effects.json: "Grass", "Dirt"); "" for a ground as firm as the road.
    std::string landSurface;
    Area sea;  // water: min.y is the sea bed, max.y the surface
    float quayHeight = 0;
    std::map<std::string, RoadKind> roadKinds;
    std::vector<Road> roads;
    Town town;
    std::vector<Block> blocks;
    std::vector<Area> paved;  // lots and squares
    std::vector<Hill> hills;
    std::vector<Ramp> ramps;
    std::vector<Prop> props;
    std::vector<Placement> freeroamSpawns;
    std::vector<Pickup> pickups;
    std::vector<SpeedTrap> speedTraps;
    std::vector<EventVolume> events;
    std::vector<Area> destroyers;
    std::vector<Vec3> woodenBoxes;
    std::vector<CraneSite> cranes;
    std::vector<Block> clouds;  // flat drifting shapes: centre and size
    WorldEdge edge;
    Dressing dressing;
    std::vector<Landmark> landmarks;
    std::vector<Placement> parking;  // bays for parked cars: where and facing
    std::vector<Course> levels, parkour;
    std::vector<int> driftlevels, tt_levels;
};

// Reads the world file at `path`; throws DataError("PATH: field "FIELD": ...") on bad data.
WorldData readWorldData(const std::string& path);
// Same from text (tests), and from a file already parsed.
WorldData parseWorldData(const std::string& text, const std::string& fileName);
WorldData readWorld(const JsonFile& file);

}  // namespace skid::world
