#pragma once
// The customisation shop's prices, from assets/data/customise.json (coins). A missing or
// malformed entry throws DataError naming the field.
#include <vector>

namespace skid {

struct CustomisePrices {
    int fullBodyPaint = 900, bodyPaint = 400, topPaint = 250, engineDoorPaint = 300;
    int tint = 300, stance = 500, led = 450;
    std::vector<int> wheels{150, 350, 500, 600, 700, 750, 900, 1000, 1200, 1500};

    static CustomisePrices load();
};

}  // namespace skid
