#pragma once
// Loads the vehicle tables into the platform: the behaviour presets (handling.json) and the
// wheel catalogue (wheels.json). A damaged table throws DataError.
namespace skid {

class VehicleData {
public:
    static void load();
};

}  // namespace skid
