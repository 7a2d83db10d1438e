/*
 * Turns cars.json into the garage's list, in file order. A bad entry costs only itself, and a
 * missing list gives an empty garage with a logged error. Since a car is known by its position, a
 * skipped entry moves the later ones down by one.
 */
#include "scenes/CarTable.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "scenes/DataFiles.h"

namespace skid {

std::vector<CarEntry> loadCarTable() {
    nlohmann::json j = loadDataFile("cars.json");
    std::vector<CarEntry> cars;
    if (!j.contains("cars") || !j["cars"].is_array()) {
        logError("assets/data/cars.json has no \"cars\" list; the garage will be empty");
        return cars;
    }
    for (const auto& c : j["cars"]) {
        if (!c.is_object()) continue;
        // Absent keys take their defaults, but a value of the wrong type, such as a text for the
        // price, throws and drops this entry only.
        try {
            CarEntry e;
            e.name = c.value("name", "");
            e.templatePath = c.value("template", "");
            e.price = c.value("price", 0);
            // Ratings may also stand directly in the car's entry. Either way they are forced into
            // 0 to 1, so 1.4 becomes 1.
            const auto& r = c.contains("ratings") ? c["ratings"] : c;
            e.speed = std::clamp(r.value("speed", 0.0f), 0.0f, 1.0f);
            e.handling = std::clamp(r.value("handling", 0.0f), 0.0f, 1.0f);
            e.drift = std::clamp(r.value("drift", 0.0f), 0.0f, 1.0f);
            cars.push_back(std::move(e));
        } catch (const std::exception& ex) {
            logError(std::string("assets/data/cars.json: a car entry is malformed (") + ex.what() + "); skipped");
        }
    }
    // Counted after the bad entries are gone: 23 entries with 2 malformed leave 21 cars, and only
    // the last is cut.
    if (cars.size() > 20) {
        logError("assets/data/cars.json lists " + std::to_string(cars.size()) +
                 " cars; the saved game has room for 20, the rest are left out");
        cars.resize(20);
    }
    return cars;
}

}  // namespace skid
