#pragma once
// The traffic's routes laid on the world's roads, as the traffic table asks: a one-way loop
// round every town block (the block on the right, so neighbouring loops pass in opposite
// lanes and no loop crosses another), and closed roads driven both ways, each way in its own
// lane right of the centre line. Plain values; the gameplay scene makes the objects.
#include <string>
#include <vector>

#include "content/TrafficCars.h"
#include "content/world/WorldData.h"

namespace skid::world {

struct TrafficRoute {
    std::string name;
    // Waypoints in driving order; the last repeats the first, since a car never aims at the
    // last one again after its first lap.
    std::vector<Vec3> points;
    float lane = 0;      // the cars keep this far right of the points
    float drive = 1;     // scales the cars' drive
    float steering = 0;  // full lock for every car (0: each car's own)
    // Cars by the waypoint they start on: driving the points in order, and in reverse.
    std::vector<int> ahead, back;
};

std::vector<TrafficRoute> trafficRoutes(const WorldData& world, const TrafficTable& table);

// Where a car starting on waypoint `index` stands and which way it faces (heading, degrees).
void trafficStart(const TrafficRoute& route, int index, bool reverse, Vec3& at, float& heading);
// The first target of that car, as an index into its route (reversed when `reverse`).
int trafficFirstTarget(const TrafficRoute& route, int index, bool reverse);

// Every road centre line of the world (streets included) with its half width, to tell
// whether a point is on a road.
struct RoadLine {
    std::vector<Vec2> points;
    float half = 5;
};
std::vector<RoadLine> roadLines(const WorldData& world);
// Distance from (x, z) to the nearest road surface edge: 0 or less on a road.
float offRoad(const std::vector<RoadLine>& roads, float x, float z);
// The nearest point of any road centre line to p, the line's direction there (unit) and how
// far p is from it; distance is infinite without roads.
struct RoadPoint {
    Vec2 at, along{0, 1};
    float distance = 0;
};
RoadPoint nearestRoad(const std::vector<RoadLine>& roads, Vec2 p);

}  // namespace skid::world
