/*
 * Reads a wheel's look from a JSON table, checking each value as it goes. Fields the table omits
 * keep what `out` already held.
 */
#include "platform/vehicle/WheelModel.h"

#include <cstdlib>

namespace skid {
namespace {

// "#rrggbb", or "none" for no colour at all.
Color colour(const JsonValue& v) {
    std::string s = v.as<std::string>();
    if (s == "none") return Color::clear();
    char* end = nullptr;
    // The number is parsed only when the length and the '#' are right; otherwise `end` stays null
    // and the next line refuses the text. "#1b1c1f" gives 0x1b1c1f, while "#12g456" stops at the g
    // and is refused.
    unsigned long x = s.size() == 7 && s[0] == '#' ? std::strtoul(s.c_str() + 1, &end, 16) : 0;
    if (end == nullptr || *end != '\0') v.fail("expected a colour \"#rrggbb\" (or \"none\")");
    return Color::hex(unsigned(x));
}

}  // namespace

void WheelModel::fromJson(const JsonValue& t, WheelModel& out) {
    if (!t.isObject()) t.expected("object");
    // Works on a copy that is assigned back at the very end, so a throw leaves `out` as it was.
    WheelModel m = out;
    m.name = t.optionalField("name", m.name);
    if (m.name.empty()) t.at("name").fail("expected a name");
    m.style = t.optionalChoice("style", m.style,
                               {{"spokes", Style::Spokes},
                                {"dish", Style::Dish},
                                {"mesh", Style::Mesh},
                                {"turbine", Style::Turbine}});
    m.finish = t.optionalChoice(
        "finish", m.finish,
        {{"chrome", Finish::Chrome}, {"alloy", Finish::Alloy}, {"painted", Finish::Painted}});
    // WheelCatalogue::build() divides by this count, so the lower bound must stay above zero.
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
