#include "content/CustomisePrices.h"

#include "content/DataFiles.h"

namespace skid {

CustomisePrices CustomisePrices::load() {
    // Like the other tables, a damaged price list is a damaged install: DataError, which the
    // game reports in one line before it stops.
    constexpr int kMax = 100000000;
    CustomisePrices p;
    JsonFile file = loadDataFile("customise.json");
    JsonValue j = file.root();
    JsonValue paint = j.object("paint");
    p.fullBodyPaint = paint.field("fullBody", 0, kMax);
    p.bodyPaint = paint.field("body", 0, kMax);
    p.topPaint = paint.field("top", 0, kMax);
    p.engineDoorPaint = paint.field("engineDoor", 0, kMax);
    p.tint = j.field("tint", 0, kMax);
    p.stance = j.field("stance", 0, kMax);
    p.led = j.field("led", 0, kMax);
    std::vector<int> wheels;
    for (const JsonValue& v : j.array("wheels")) {
        int price = v.as<int>();
        if (price < 0 || price > kMax) v.fail("expected a price from 0 to 100000000 coins");
        wheels.push_back(price);
    }
    if (wheels.empty()) j.at("wheels").fail("expected one price per wheel model");
    p.wheels = std::move(wheels);
    return p;
}

}  // namespace skid
