#pragma once
// Loads the vehicle tables into the platform: the behaviour presets (handling.json) and the
// wheel catalogue (wheels.json). A bad table is logged and the platform keeps its defaults.
namespace skid {

class VehicleData {
public:
    static void load();
};

}  // namespace skid
