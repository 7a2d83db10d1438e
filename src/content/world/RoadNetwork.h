#pragma once
// The world's roads as centre lines, kept on the world's root for what must find the nearest
// road at play time: the reset puts a car that is stuck off the road back on it, facing along
// it, rather than righting it where it stands against a wall.
#include <vector>

#include "content/world/TrafficRoutes.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace skid {

class VehicleController;

class RoadNetwork : public ComponentOf<RoadNetwork> {
    SKID_COMPONENT(RoadNetwork)
public:
    static Handle<RoadNetwork> instance;
    // Farther than this (metres from a centre line) the car is not near a road (a deck over
    // the sea, a far lot): the reset rights it where it is.
    static constexpr float kReach = 60;

    std::vector<world::RoadLine> lines;

    // Puts the car on the centre line of the nearest road, 0.6 above it, facing along it the
    // way nearer its own heading, at rest. False (and nothing done) with no road within reach.
    bool placeOnRoad(VehicleController& car) const;

    void awake() override { instance = this; }
    void onDestroy() override;
    static void describe(TypeBuilder<RoadNetwork>& t);
};

}  // namespace skid
