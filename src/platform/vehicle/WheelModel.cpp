#include "platform/vehicle/WheelModel.h"

#include <cstdlib>

namespace skid {
namespace {

// "#rrggbb", or "none" for no colour at all.
Color colour(const JsonValue& v) {
    std::string s = v.as<std::string>();
    if (s == "none") return Color::clear();
    char* end = nullptr;
    unsigned long x = s.size() == 7 && s[0] == '#' ? std::strtoul(s.c_str() + 1, &end, 16) : 0;
    if (end == nullptr || *end != '\0') v.fail("expected a colour \"#rrggbb\" (or \"none\")");
    return Color::hex(unsigned(x));
}

}  // namespace

void WheelModel::fromJson(const JsonValue& t, WheelModel& out) {
    if (!t.isObject()) t.expected("object");
    WheelModel m = out;
    m.name = t.optionalField("name", m.name);
    if (m.name.empty()) t.at("name").fail("expected a name");
    if (t.has("style")) {
        std::string s = t.field<std::string>("style");
        if (s == "spokes")
            m.style = Style::Spokes;
        else if (s == "dish")
            m.style = Style::Dish;
        else if (s == "mesh")
            m.style = Style::Mesh;
        else if (s == "turbine")
            m.style = Style::Turbine;
        else
            t.at("style").fail("expected \"spokes\", \"dish\", \"mesh\" or \"turbine\"");
    }
    if (t.has("finish")) {
        std::string f = t.field<std::string>("finish");
        if (f == "chrome")
            m.finish = Finish::Chrome;
        else if (f == "alloy")
            m.finish = Finish::Alloy;
        else if (f == "painted")
            m.finish = Finish::Painted;
        else
            t.at("finish").fail("expected \"chrome\", \"alloy\" or \"painted\"");
    }
    m.spokes = t.optionalField("spokes", m.spokes, 2, 24);
    m.spokeWidth = t.optionalField("spokeWidth", m.spokeWidth, 0.03f, 0.6f);
    m.rimSize = t.optionalField("rimSize", m.rimSize, 0.4f, 0.9f);
    m.doubleSpokes = t.optionalField("doubleSpokes", m.doubleSpokes);
    m.lip = t.optionalField("lip", m.lip);
    struct Col {
        const char* key;
        Color* v;
    } cols[] = {
        {"rim", &m.rim}, {"barrel", &m.barrel}, {"cap", &m.cap}, {"tyre", &m.tyre}, {"stripe", &m.stripe}};
    for (const Col& c : cols)
        if (t.has(c.key)) *c.v = colour(t.at(c.key));
    out = m;
}

}  // namespace skid
