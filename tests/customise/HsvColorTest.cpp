#include <gtest/gtest.h>

#include "customise/HsvColor.h"

namespace skid {
namespace {

// Worked out by hand from the HSV model: (h, s, v, a) and the RGBA it stands for.
struct Case {
    const char* name;
    Color hsb, rgba;
};
const Case kCases[] = {
    {"all zero is black and see-through", {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"red", {0, 1, 1, 1}, {1, 0, 0, 1}},
    {"hue one is red again", {1, 1, 1, 1}, {1, 0, 0, 1}},
    {"yellow", {1.0f / 6, 1, 1, 1}, {1, 1, 0, 1}},
    {"green", {2.0f / 6, 1, 1, 1}, {0, 1, 0, 1}},
    {"cyan", {0.5f, 1, 1, 1}, {0, 1, 1, 1}},
    {"blue", {4.0f / 6, 1, 1, 1}, {0, 0, 1, 1}},
    {"magenta", {5.0f / 6, 1, 1, 1}, {1, 0, 1, 1}},
    {"orange at half saturation", {1.0f / 12, 0.5f, 1, 1}, {1, 0.75f, 0.5f, 1}},
    {"white has no hue", {0, 0, 1, 1}, {1, 1, 1, 1}},
    {"grey keeps its alpha", {0, 0, 0.5f, 0.25f}, {0.5f, 0.5f, 0.5f, 0.25f}},
    {"dark teal", {0.5f, 0.5f, 0.4f, 1}, {0.2f, 0.4f, 0.4f, 1}},
};

void expectNear(Color a, Color b, const char* what) {
    EXPECT_NEAR(a.r, b.r, 1e-5) << what;
    EXPECT_NEAR(a.g, b.g, 1e-5) << what;
    EXPECT_NEAR(a.b, b.b, 1e-5) << what;
    EXPECT_NEAR(a.a, b.a, 1e-5) << what;
}

TEST(HsvColor, ConvertsToRgbaByTheHsvModel) {
    for (const Case& c : kCases) expectNear(HsvColor::toRgba(c.hsb), c.rgba, c.name);
}

TEST(HsvColor, ComesBackFromRgba) {
    for (const Case& c : kCases) {
        if (c.hsb.r == 1) continue;  // hue 1 reads back as hue 0, the same colour
        expectNear(HsvColor::fromRgba(c.rgba), c.hsb, c.name);
    }
}

}  // namespace
}  // namespace skid
