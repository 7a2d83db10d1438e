#pragma once
// Where the world's flat ground is paved: the roads with their walks (town streets included)
// and the lots, squares and the quay. Everything else of the land is the land's own surface.
// Built once with the world; a look-up is a few segment distances in a grid cell, cheap
// enough for every wheel every physics step.
#include <vector>

#include "content/world/WorldData.h"

namespace skid::world {

class PavedGround {
public:
    explicit PavedGround(const WorldData& data);
    bool contains(float x, float z) const;

private:
    struct Segment {
        Vec2 a, b;
        float half;  // half the paved width: the road's and its walk's
    };
    static constexpr float kCell = 25;
    const std::vector<int>* cellAt(float x, float z) const;

    std::vector<Segment> segments_;
    std::vector<Area> areas_;
    Vec2 origin_;
    int cols_ = 0, rows_ = 0;
    std::vector<std::vector<int>> grid_;  // segment indices touching each cell
};

}  // namespace skid::world
