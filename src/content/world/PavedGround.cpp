/*
 * Tells whether a point on the ground plan is paved, by testing it against rectangles and thick
 * line segments. The constructor turns roads and town streets into centre-line segments with a
 * half width and lists each in the grid cells its widened box touches. A look-up tries the
 * rectangles first, then only the segments listed for the point's own cell.
 */
#include "content/world/PavedGround.h"

#include <algorithm>
#include <cmath>

#include "content/world/WorldScenery.h"

namespace skid::world {
namespace {

// A segment of almost no length gives no direction to project on, so t stays 0 and the distance is
// taken to a.
float segDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float l2 = ab.x * ab.x + ab.y * ab.y;
    float t = l2 > 1e-6f ? std::clamp((ap.x * ab.x + ap.y * ab.y) / l2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).length();
}

}  // namespace

PavedGround::PavedGround(const WorldData& data) : areas_(data.paved) {
    std::vector<Road> roads = data.roads;
    addTownStreets(data, roads);
    for (const Road& r : roads) {
        auto kind = data.roadKinds.find(r.kind);
        float half = r.width / 2 + (kind != data.roadKinds.end() ? kind->second.sidewalk : 0);
        std::vector<Vec2> line = roadCentreLine(r);
        for (size_t i = 0; i + 1 < line.size(); ++i) segments_.push_back({line[i], line[i + 1], half});
    }
    origin_ = {data.land.min.x, data.land.min.z};
    cols_ = std::max(1, int(std::ceil((data.land.max.x - data.land.min.x) / kCell)));
    rows_ = std::max(1, int(std::ceil((data.land.max.z - data.land.min.z) / kCell)));
    grid_.resize(size_t(cols_) * size_t(rows_));
    for (size_t s = 0; s < segments_.size(); ++s) {
        const Segment& g = segments_[s];
        auto col = [&](float x) {
            return std::clamp(int(std::floor((x - origin_.x) / kCell)), 0, cols_ - 1);
        };
        auto row = [&](float z) {
            return std::clamp(int(std::floor((z - origin_.y) / kCell)), 0, rows_ - 1);
        };
        // The box grows by half on each side, so a point at the paved edge still finds the segment
        // in its own cell. With the origin at 0, x from 30 to 60 and half 7 spans 23 to 67, which
        // is columns 0 to 2.
        int c0 = col(std::min(g.a.x, g.b.x) - g.half), c1 = col(std::max(g.a.x, g.b.x) + g.half);
        int r0 = row(std::min(g.a.y, g.b.y) - g.half), r1 = row(std::max(g.a.y, g.b.y) + g.half);
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r) grid_[size_t(r) * size_t(cols_) + size_t(c)].push_back(int(s));
    }
}

const std::vector<int>* PavedGround::cellAt(float x, float z) const {
    int c = int(std::floor((x - origin_.x) / kCell)), r = int(std::floor((z - origin_.y) / kCell));
    // Outside the grid there are no segments to test, but contains has already tried the
    // rectangles, which may reach further.
    if (c < 0 || r < 0 || c >= cols_ || r >= rows_) return nullptr;
    return &grid_[size_t(r) * size_t(cols_) + size_t(c)];
}

bool PavedGround::contains(float x, float z) const {
    for (const Area& a : areas_)
        if (x >= a.min.x && x <= a.max.x && z >= a.min.z && z <= a.max.z) return true;
    const std::vector<int>* cell = cellAt(x, z);
    if (!cell) return false;
    for (int s : *cell) {
        const Segment& g = segments_[size_t(s)];
        if (segDistance({x, z}, g.a, g.b) <= g.half) return true;
    }
    return false;
}

}  // namespace skid::world
