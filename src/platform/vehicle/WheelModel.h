#pragma once
// The look of a wheel: rim style and colours. Every model fits every car; the car keeps its
// own tyre size, so changing wheels changes the look, not the handling.
#include <string>

#include "platform/core/JsonFile.h"
#include "platform/core/Math.h"

namespace skid {

struct WheelModel {
    enum class Style { Spokes, Dish, Mesh, Turbine };
    // How the rim takes the light: mirror-bright chrome, brushed alloy, or paint.
    enum class Finish { Chrome, Alloy, Painted };

    std::string name = "Standard";
    Style style = Style::Spokes;
    int spokes = 5;
    float spokeWidth = 0.16f;   // share of the wheel radius
    bool doubleSpokes = false;  // spokes in pairs
    float rimSize = 0.66f;      // rim radius as a share of the wheel radius
    bool lip = true;            // a bright outer ring
    Color rim = Color::hex(0xc9ced6);
    Color barrel = Color::hex(0x2a2d33);  // the shadowed inside of the rim
    Color cap = Color::hex(0x34383f);
    Color tyre = Color::hex(0x1b1c1f);
    Color stripe = Color::clear();  // a line on the sidewall; clear: none
    Finish finish = Finish::Alloy;

    // Reads the fields a table names into `out`; a bad value throws DataError.
    static void fromJson(const JsonValue& table, WheelModel& out);
};

}  // namespace skid
