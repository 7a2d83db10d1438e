#include "platform/vehicle/WheelModel.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace skid {
namespace {

bool colour(const nlohmann::json& v, Color& out) {
    if (!v.is_string()) return false;
    std::string s = v.get<std::string>();
    if (s == "none") {
        out = Color::clear();
        return true;
    }
    if (s.size() != 7 || s[0] != '#') return false;
    char* end = nullptr;
    unsigned long x = std::strtoul(s.c_str() + 1, &end, 16);
    if (*end != '\0') return false;
    out = Color::hex(unsigned(x));
    return true;
}

}  // namespace

bool WheelModel::fromJson(const nlohmann::json& t, WheelModel& out, std::string& error) {
    if (!t.is_object()) {
        error = "a wheel model must be an object";
        return false;
    }
    WheelModel m = out;
    if (auto it = t.find("name"); it != t.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) {
            error = "\"name\" must be a text";
            return false;
        }
        m.name = it->get<std::string>();
    }
    if (auto it = t.find("style"); it != t.end()) {
        std::string s = it->is_string() ? it->get<std::string>() : "";
        if (s == "spokes")
            m.style = Style::Spokes;
        else if (s == "dish")
            m.style = Style::Dish;
        else if (s == "mesh")
            m.style = Style::Mesh;
        else if (s == "turbine")
            m.style = Style::Turbine;
        else {
            error = "\"style\" must be \"spokes\", \"dish\", \"mesh\" or \"turbine\"";
            return false;
        }
    }
    if (auto it = t.find("spokes"); it != t.end()) {
        if (!it->is_number_integer() || it->get<int>() < 2 || it->get<int>() > 24) {
            error = "\"spokes\" must be a whole number from 2 to 24";
            return false;
        }
        m.spokes = it->get<int>();
    }
    struct Num {
        const char* key;
        float* v;
        float lo, hi;
    } nums[] = {{"spokeWidth", &m.spokeWidth, 0.03f, 0.6f}, {"rimSize", &m.rimSize, 0.4f, 0.9f}};
    for (const Num& n : nums) {
        auto it = t.find(n.key);
        if (it == t.end()) continue;
        if (!it->is_number() || it->get<float>() < n.lo || it->get<float>() > n.hi) {
            error = std::string("\"") + n.key + "\" must be a number from " + std::to_string(n.lo) + " to " +
                    std::to_string(n.hi);
            return false;
        }
        *n.v = it->get<float>();
    }
    struct Flag {
        const char* key;
        bool* v;
    } flags[] = {{"doubleSpokes", &m.doubleSpokes}, {"lip", &m.lip}};
    for (const Flag& f : flags) {
        auto it = t.find(f.key);
        if (it == t.end()) continue;
        if (!it->is_boolean()) {
            error = std::string("\"") + f.key + "\" must be true or false";
            return false;
        }
        *f.v = it->get<bool>();
    }
    struct Col {
        const char* key;
        Color* v;
    } cols[] = {
        {"rim", &m.rim}, {"barrel", &m.barrel}, {"cap", &m.cap}, {"tyre", &m.tyre}, {"stripe", &m.stripe}};
    for (const Col& c : cols) {
        auto it = t.find(c.key);
        if (it == t.end()) continue;
        if (!colour(*it, *c.v)) {
            error = std::string("\"") + c.key + "\" must be a colour \"#rrggbb\" (or \"none\")";
            return false;
        }
    }
    out = m;
    return true;
}

}  // namespace skid
