#pragma once
// The garage's cars as assets/data/cars.json lists them: per car its name, template path,
// price and currency, ratings, colours, body shape and handling. The order is the car index.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/vehicle/VehicleParams.h"

namespace skid {

struct CarShape {
    std::string type = "hatchback";  // the silhouette family
    float length = 4.0f, width = 1.76f;
    float bodyHeight = 0.6f;  // the lower body, from its underside
    float clearance = 0.16f;  // underside above the ground
    float noseDrop = 0.1f;    // the bonnet slopes down this much to the nose
    float tailDrop = 0.04f;
    float cabinLength = 2.1f;  // at the waist
    float roofLength = 1.3f;
    float roofOffset = -0.15f;  // roof centre behind the cabin's centre
    float cabinHeight = 0.56f;
    float cabinAt = -0.25f;  // cabin centre along the car (+ forward)
    float wheelbase = 2.5f;
    float wheelsAt = 0.0f;  // the middle of the wheelbase along the car
    bool spoiler = false, scoop = false, bed = false, lightPod = false, roofRack = false;
    bool stripe = false;
};

struct CarColours {
    Color body, roof, bonnet, glass, led, trim, stripe;
};

// How the paint takes the light: metallic is flake under a clear coat, matte neither.
enum class PaintFinish { Metallic, Matte };

struct CarEntry {
    std::string name;
    std::string templatePath;                  // resource path of the car's object template
    int price = 0;                             // in the car's currency
    bool gems = false;                         // bought with gems, else with coins
    float speed = 0, handling = 0, drift = 0;  // ratings, fractions of 1
    CarColours colours;
    PaintFinish finish = PaintFinish::Metallic;  // "finish": "metallic" or "matte"
    CarShape shape;
    VehicleParams params;                      // how it drives
    float speedIn5sMin = 0, speedIn5sMax = 0;  // km/h after 5 s of full throttle from rest
};

// The table as the garage reads it (a copy of CarTable::all()).
std::vector<CarEntry> loadCarTable();

class CarTable {
public:
    // The currency rule of the garage: these indices are bought with gems, all others with coins.
    static bool boughtWithGems(int index);

    // Reads {"cars": [...]}, at most 20. A car with a bad field is reported in `errors` (one
    // line each) and stands in as a plain car that cannot be bought, so that every car keeps
    // its index (the saved per-car records go by index).
    // A table without the list throws DataError.
    static std::vector<CarEntry> parse(const JsonValue& table, std::vector<std::string>& errors);
    // assets/data/cars.json, parsed once; errors are logged, a damaged file throws DataError.
    static const std::vector<CarEntry>& all();
};

}  // namespace skid
