#include "content/CarTable.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "content/DataFiles.h"
#include "platform/core/Log.h"

namespace skid {
namespace {

constexpr size_t kMaxCars = 20;

struct Field {
    const nlohmann::json& t;
    std::string& error;

    bool number(const char* key, float& out, float lo, float hi, bool required = false) {
        auto it = t.find(key);
        if (it == t.end()) return !required || fail(key, "present");
        if (!it->is_number() || !std::isfinite(it->get<float>()) || it->get<float>() < lo ||
            it->get<float>() > hi)
            return fail(key, "a number from " + trim(lo) + " to " + trim(hi));
        out = it->get<float>();
        return true;
    }
    bool flag(const char* key, bool& out) {
        auto it = t.find(key);
        if (it == t.end()) return true;
        if (!it->is_boolean()) return fail(key, "true or false");
        out = it->get<bool>();
        return true;
    }
    bool text(const char* key, std::string& out) {
        auto it = t.find(key);
        if (it == t.end() || !it->is_string() || it->get<std::string>().empty()) return fail(key, "a text");
        out = it->get<std::string>();
        return true;
    }
    bool colour(const char* key, Color& out, Color fallback) {
        auto it = t.find(key);
        if (it == t.end()) {
            out = fallback;
            return true;
        }
        std::string s = it->is_string() ? it->get<std::string>() : "";
        char* end = nullptr;
        unsigned long x = s.size() == 7 && s[0] == '#' ? std::strtoul(s.c_str() + 1, &end, 16) : 0;
        if (!end || *end != '\0') return fail(key, "a colour \"#rrggbb\"");
        out = Color::hex(unsigned(x));
        return true;
    }
    bool fail(const char* key, const std::string& want) {
        error = std::string("\"") + key + "\" must be " + want;
        return false;
    }
    static std::string trim(float v) {
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
};

bool parseCar(const nlohmann::json& c, int index, CarEntry& car, std::string& error) {
    if (!c.is_object()) {
        error = "must be an object";
        return false;
    }
    Field f{c, error};
    if (!f.text("name", car.name) || !f.text("template", car.templatePath)) return false;
    float price = 0;
    if (!f.number("price", price, 0, 1e7f, true)) return false;
    car.price = int(price);
    std::string currency;
    if (!f.text("currency", currency)) return false;
    if (currency != "coins" && currency != "gems") return f.fail("currency", "\"coins\" or \"gems\"");
    car.gems = CarTable::boughtWithGems(index);
    if ((currency == "gems") != car.gems) {
        error = std::string("\"currency\" is ") + currency + ", but car " + std::to_string(index) +
                " is bought with " + (car.gems ? "gems" : "coins") +
                " (cars 5, 7, 9, 12, 15, 16 and 18 take gems)";
        return false;
    }
    auto ratings = c.find("ratings");
    if (ratings == c.end() || !ratings->is_object()) return f.fail("ratings", "an object");
    Field r{*ratings, error};
    if (!r.number("speed", car.speed, 0, 1, true) || !r.number("handling", car.handling, 0, 1, true) ||
        !r.number("drift", car.drift, 0, 1, true))
        return false;

    auto colours = c.find("colours");
    if (colours == c.end() || !colours->is_object()) return f.fail("colours", "an object");
    Field k{*colours, error};
    CarColours& col = car.colours;
    if (!k.colour("body", col.body, Color::white())) return false;
    if (!k.colour("roof", col.roof, col.body) || !k.colour("bonnet", col.bonnet, col.body) ||
        !k.colour("glass", col.glass, Color::hex(0x1d2a36)) ||
        !k.colour("led", col.led, Color::hex(0x35e8ff)) ||
        !k.colour("trim", col.trim, Color::hex(0x1e2024)) || !k.colour("stripe", col.stripe, Color::white()))
        return false;

    auto shape = c.find("shape");
    if (shape == c.end() || !shape->is_object()) return f.fail("shape", "an object");
    Field s{*shape, error};
    CarShape& sh = car.shape;
    if (!s.text("type", sh.type)) return false;
    if (!s.number("length", sh.length, 2.5f, 6.5f) || !s.number("width", sh.width, 1.3f, 2.5f) ||
        !s.number("bodyHeight", sh.bodyHeight, 0.25f, 1.4f) ||
        !s.number("clearance", sh.clearance, 0.05f, 0.6f) || !s.number("noseDrop", sh.noseDrop, 0, 0.6f) ||
        !s.number("tailDrop", sh.tailDrop, 0, 0.6f) || !s.number("cabinLength", sh.cabinLength, 0.6f, 5) ||
        !s.number("roofLength", sh.roofLength, 0.3f, 5) || !s.number("roofOffset", sh.roofOffset, -2, 2) ||
        !s.number("cabinHeight", sh.cabinHeight, 0.2f, 1.6f) || !s.number("cabinAt", sh.cabinAt, -2, 2) ||
        !s.number("wheelbase", sh.wheelbase, 1.5f, 4.5f) || !s.number("wheelsAt", sh.wheelsAt, -1, 1) ||
        !s.flag("spoiler", sh.spoiler) || !s.flag("scoop", sh.scoop) || !s.flag("bed", sh.bed) ||
        !s.flag("lightPod", sh.lightPod) || !s.flag("roofRack", sh.roofRack) || !s.flag("stripe", sh.stripe))
        return false;
    if (sh.wheelbase > sh.length - 0.4f) return f.fail("wheelbase", "at least 0.4 m shorter than the car");

    auto handling = c.find("handling");
    if (handling != c.end()) {
        std::string why;
        if (!VehicleParams::fromJson(*handling, car.params, why)) {
            error = "handling: " + why;
            return false;
        }
    }
    auto range = c.find("speedIn5s");
    if (range == c.end() || !range->is_array() || range->size() != 2 || !(*range)[0].is_number() ||
        !(*range)[1].is_number() || (*range)[0].get<float>() >= (*range)[1].get<float>())
        return f.fail("speedIn5s", "a range [low, high] in km/h");
    car.speedIn5sMin = (*range)[0].get<float>();
    car.speedIn5sMax = (*range)[1].get<float>();
    return true;
}

}  // namespace

bool CarTable::boughtWithGems(int index) {
    switch (index) {
        case 5:
        case 7:
        case 9:
        case 12:
        case 15:
        case 16:
        case 18:
            return true;
        default:
            return false;
    }
}

std::vector<CarEntry> CarTable::parse(const nlohmann::json& table, std::vector<std::string>& errors) {
    std::vector<CarEntry> cars;
    auto list = table.is_object() ? table.find("cars") : table.end();
    if (list == table.end() || !list->is_array()) {
        errors.push_back("cars.json needs a list \"cars\"");
        return cars;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        if (cars.size() == kMaxCars) {
            errors.push_back("cars.json lists " + std::to_string(list->size()) +
                             " cars; the garage takes 20, the rest are left out");
            break;
        }
        CarEntry car;
        std::string why;
        const int index = int(cars.size());
        if (!parseCar((*list)[i], index, car, why)) {
            // The car keeps its place, so every later car keeps its index and its saved
            // records; it stands in with default looks and cannot be bought.
            errors.push_back("car " + std::to_string(i) + ": " + why +
                             "; it stands in as a plain car until fixed");
            CarEntry stand;
            const auto& c = (*list)[i];
            char fallback[32];
            std::snprintf(fallback, sizeof fallback, "Cars/Car%02d", index + 1);
            stand.name = c.is_object() && c.contains("name") && c["name"].is_string()
                             ? c["name"].get<std::string>()
                             : "Car " + std::to_string(index + 1);
            stand.templatePath = c.is_object() && c.contains("template") && c["template"].is_string()
                                     ? c["template"].get<std::string>()
                                     : fallback;
            stand.price = 9999999;
            stand.gems = boughtWithGems(index);
            stand.speedIn5sMin = 0;
            stand.speedIn5sMax = 400;
            car = std::move(stand);
        }
        cars.push_back(std::move(car));
    }
    return cars;
}

const std::vector<CarEntry>& CarTable::all() {
    static const std::vector<CarEntry> cars = [] {
        std::vector<std::string> errors;
        auto c = parse(loadDataFile("cars.json"), errors);
        for (const auto& e : errors) logError("cars.json: " + e);
        return c;
    }();
    return cars;
}

std::vector<CarEntry> loadCarTable() {
    return CarTable::all();
}

}  // namespace skid
