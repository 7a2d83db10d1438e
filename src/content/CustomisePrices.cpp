#include "content/CustomisePrices.h"

#include <string>

#include "content/DataFiles.h"
#include "platform/core/Log.h"

namespace skid {
namespace {

void read(const nlohmann::json& j, const char* key, int& out, const std::string& where) {
    if (!j.is_object() || !j.contains(key)) {
        logError("customise.json: " + where + key + " is missing; add a price in coins");
        return;
    }
    const auto& v = j[key];
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 100000000) {
        logError("customise.json: " + where + key + " must be a whole number of coins, 0 or more");
        return;
    }
    out = v.get<int>();
}

}  // namespace

CustomisePrices CustomisePrices::load() {
    CustomisePrices p;
    nlohmann::json j = loadDataFile("customise.json");
    if (!j.is_object()) return p;
    nlohmann::json paint = j.contains("paint") ? j["paint"] : nlohmann::json();
    read(paint, "fullBody", p.fullBodyPaint, "paint.");
    read(paint, "body", p.bodyPaint, "paint.");
    read(paint, "top", p.topPaint, "paint.");
    read(paint, "engineDoor", p.engineDoorPaint, "paint.");
    read(j, "tint", p.tint, "");
    read(j, "stance", p.stance, "");
    read(j, "led", p.led, "");
    if (j.contains("wheels") && j["wheels"].is_array()) {
        std::vector<int> w;
        for (const auto& v : j["wheels"]) {
            if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 100000000) {
                logError(
                    "customise.json: wheels holds a price that is not a whole number of coins; "
                    "keeping the shipped wheel prices");
                return p;
            }
            w.push_back(v.get<int>());
        }
        p.wheels = std::move(w);
    } else {
        logError("customise.json: wheels is missing; add one price per wheel model");
    }
    return p;
}

}  // namespace skid
