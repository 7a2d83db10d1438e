/*
 * Turns the world's roads and the traffic table into closed waypoint routes with start places for
 * cars, and finds the road nearest to a point. Routes are laid out flat, with the world's z held
 * in Vec2::y, until closeRoute lifts them onto the terrain and repeats the first point at the end.
 * trafficStart and trafficFirstTarget must be given the same index and direction for one car. The
 * distance queries run over the lines that roadLines builds.
 */
#include "content/world/TrafficRoutes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/world/WorldScenery.h"

namespace skid::world {
namespace {

// Points every `spacing` along the legs a -> b, a included, b not.
void leg(std::vector<Vec2>& out, Vec2 a, Vec2 b, float spacing) {
    float dx = b.x - a.x, dz = b.y - a.y, len = std::sqrt(dx * dx + dz * dz);
    // Rounds to whole steps, so the real gap differs a little from the spacing: a leg of 100 at 30
    // gets 3 steps of 33.3. The minimum of one keeps the start of a very short leg.
    int n = std::max(1, int(std::round(len / spacing)));
    for (int i = 0; i < n; ++i) {
        float u = float(i) / float(n);
        out.push_back({a.x + dx * u, a.y + dz * u});
    }
}

// A closed polyline resampled every `spacing` along its length.
std::vector<Vec2> resample(const std::vector<Vec2>& line, float spacing) {
    std::vector<Vec2> out;
    if (line.empty()) return out;
    out.push_back(line[0]);
    // Length covered since the last point, taken over each corner so the spacing follows the line.
    // At a spacing of 10, a leg of 25 gets points at 10 and 20 and carries 5, so the next point
    // falls 5 into the following leg.
    float carry = 0;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        Vec2 a = line[i], b = line[i + 1];
        float dx = b.x - a.x, dz = b.y - a.y, len = std::sqrt(dx * dx + dz * dz);
        float s = spacing - carry;
        // Being strict, this leaves a point that falls exactly on a vertex to the next leg, and
        // never divides by the length of a zero-length leg.
        while (s < len) {
            out.push_back({a.x + dx * s / len, a.y + dz * s / len});
            s += spacing;
        }
        carry = len - (s - spacing);
    }
    // Drop a last point that crowds the first.
    if (out.size() > 2) {
        Vec2 l = out.back(), f = out.front();
        if (std::hypot(l.x - f.x, l.y - f.y) < spacing * 0.5f) out.pop_back();
    }
    return out;
}

TrafficRoute closeRoute(std::string name, const std::vector<Vec2>& pts, float lane, const Terrain& terrain) {
    TrafficRoute r;
    r.name = std::move(name);
    r.lane = lane;
    for (Vec2 p : pts) r.points.push_back({p.x, terrain.height(p.x, p.y), p.y});
    if (!r.points.empty()) r.points.push_back(r.points.front());
    return r;
}

// Evenly spread start waypoints, away from the repeated first and last.
std::vector<int> spread(int cars, int count, int offset) {
    std::vector<int> out;
    int usable = count - 2;  // waypoints 1 .. count - 2
    if (usable < 1) return out;
    // 3 cars on 11 waypoints have 9 usable ones and start at 1, 4 and 7. The offset shifts them
    // and the modulo wraps them back into range; with more cars than usable waypoints, some share
    // one.
    for (int i = 0; i < cars; ++i) out.push_back(1 + (offset + i * usable / std::max(1, cars)) % usable);
    return out;
}

float segDistance(Vec2 p, Vec2 a, Vec2 b) {
    float dx = b.x - a.x, dz = b.y - a.y, l2 = dx * dx + dz * dz;
    float u = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dz) / l2, 0.0f, 1.0f) : 0;
    return std::hypot(p.x - (a.x + dx * u), p.y - (a.y + dz * u));
}

}  // namespace

std::vector<TrafficRoute> trafficRoutes(const WorldData& world, const TrafficTable& table) {
    std::vector<TrafficRoute> routes;
    const Terrain terrain(world.hills);
    const Town& t = world.town;
    const TrafficTown& tt = table.town;
    if (tt.carsPerLoop > 0)
        for (int i = 0; i + 1 < t.cols; ++i)
            for (int k = 0; k + 1 < t.rows; ++k) {
                float l = tt.lane, c = tt.corner;
                // The loop runs `lane` inside the street lines round the block: from 0 to 100 with
                // a lane of 3, x goes from 3 to 97. The offset is now in the points, which is why
                // closeRoute gets a lane of 0 below.
                float x0 = t.origin.x + t.pitch * float(i) + l, x1 = t.origin.x + t.pitch * float(i + 1) - l;
                float z0 = t.origin.y + t.pitch * float(k) + l, z1 = t.origin.y + t.pitch * float(k + 1) - l;
                // Round the block with it on the right: north up the west side, east along the
                // north side, and so on. Each side's last waypoint stands `corner` beyond the
                // lane's corner, so a car keeps straight until it is nearly there and then turns
                // in, instead of cutting across the pavement.
                Vec2 lanes[4] = {{x0, z0}, {x0, z1}, {x1, z1}, {x1, z0}};
                Vec2 dirs[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
                std::vector<Vec2> pts;
                for (int s = 0; s < 4; ++s) {
                    Vec2 a = lanes[s], b = lanes[(s + 1) % 4];
                    size_t from = pts.size();
                    leg(pts, a, b, tt.spacing);
                    pts.erase(pts.begin() + long(from));  // the corner itself: turned already
                    pts.push_back({b.x + dirs[s].x * c, b.y + dirs[s].y * c});
                }
                TrafficRoute r =
                    closeRoute("Block_" + std::to_string(i) + "_" + std::to_string(k), pts, 0, terrain);
                r.ahead = spread(tt.carsPerLoop, int(r.points.size()), i * 3 + k * 5);
                routes.push_back(std::move(r));
            }
    for (const TrafficRoad& tr : table.roads) {
        auto road = std::find_if(world.roads.begin(), world.roads.end(),
                                 [&](const Road& r) { return r.name == tr.road; });
        if (road == world.roads.end() || !road->closed) continue;  // the table's reader checks this
        TrafficRoute r = closeRoute(tr.road, resample(roadCentreLine(*road), tr.spacing), tr.lane, terrain);
        r.drive = tr.drive;
        r.steering = tr.steering;
        int n = int(r.points.size());
        r.ahead = spread(tr.ahead, n, 0);
        // Shifts the reverse cars by half the gap between them: 22 waypoints and 2 cars give 20 /
        // 4 = 5, so they start at 6 and 16.
        r.back = spread(tr.back, n, (n - 2) / std::max(1, 2 * std::max(1, tr.back)));
        routes.push_back(std::move(r));
    }
    return routes;
}

void trafficStart(const TrafficRoute& route, int index, bool reverse, Vec3& at, float& heading) {
    const auto& p = route.points;
    int n = int(p.size());
    Vec3 here = p[size_t(std::clamp(index, 0, n - 1))];
    int next = reverse ? std::max(0, index - 1) : std::min(n - 1, index + 1);
    // At the end of the list there is no waypoint ahead, so the one behind is used and the
    // direction is turned round below.
    if (next == index) next = reverse ? index + 1 : index - 1;
    Vec3 d = p[size_t(std::clamp(next, 0, n - 1))] - here;
    if ((next < index) != reverse) d = d * -1.0f;
    d.y = 0;
    float len = std::max(0.01f, d.length());
    // The right-hand side of the travel direction: a car facing +z is moved towards +x.
    at = here + Vec3{d.z / len, 0, -d.x / len} * route.lane;
    heading = std::atan2(d.x, d.z) * kDegreesPerRadian;
}

int trafficFirstTarget(const TrafficRoute& route, int index, bool reverse) {
    int n = int(route.points.size());
    if (n < 2) return 0;
    // The last waypoint repeats the first, so a car that would aim at it gets 0 instead: of 10
    // waypoints, index 3 leads to 4 and index 8 to 0.
    if (!reverse) return index + 1 >= n - 1 ? 0 : index + 1;
    return std::clamp(n - index, 0, n - 1);  // child index - 1, counted in the reversed list
}

std::vector<RoadLine> roadLines(const WorldData& world) {
    // A copy, because the town's streets are appended to it.
    std::vector<Road> roads = world.roads;
    addTownStreets(world, roads);
    std::vector<RoadLine> out;
    for (const Road& r : roads) out.push_back({roadCentreLine(r), r.width / 2});
    return out;
}

float offRoad(const std::vector<RoadLine>& roads, float x, float z) {
    // Half widths are subtracted before comparing, so a wide road can win from farther off: 12
    // from a line of half 10 gives 2, which beats 5 from one of half 2.
    float best = std::numeric_limits<float>::max();
    for (const RoadLine& r : roads)
        for (size_t i = 0; i + 1 < r.points.size(); ++i)
            best = std::min(best, segDistance({x, z}, r.points[i], r.points[i + 1]) - r.half);
    return best;
}

RoadPoint nearestRoad(const std::vector<RoadLine>& roads, Vec2 p) {
    RoadPoint best;
    best.distance = std::numeric_limits<float>::infinity();
    for (const RoadLine& r : roads)
        for (size_t i = 0; i + 1 < r.points.size(); ++i) {
            Vec2 a = r.points[i], b = r.points[i + 1];
            float dx = b.x - a.x, dz = b.y - a.y, l2 = dx * dx + dz * dz;
            // A segment without length has no direction to return.
            if (l2 <= 0) continue;
            float u = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dz) / l2, 0.0f, 1.0f);
            Vec2 at{a.x + dx * u, a.y + dz * u};
            float d = std::hypot(p.x - at.x, p.y - at.y);
            if (d < best.distance) {
                float l = std::sqrt(l2);
                best = {at, {dx / l, dz / l}, d};
            }
        }
    return best;
}

}  // namespace skid::world
