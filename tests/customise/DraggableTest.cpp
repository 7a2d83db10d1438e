/*
 * Checks how Draggable turns a drag point of 0 to 1 per axis into a thumb position over the bar's
 * box, and how valueAt reads that position back as the same point.
 */
#include <gtest/gtest.h>

#include "customise/ColorPicker.h"
#include "platform/core/Engine.h"

namespace skid {
namespace {

// A bar 2 wide at x = 1 in its picker's frame: its box runs from x 0 to 2.
struct Bar {
    Engine engine;
    SceneObject* root = engine.createObject("Picker");
    SceneObject* bar = engine.createObject("Bar", root);
    SceneObject* thumb = engine.createObject("Thumb", root);
    Draggable* drag = nullptr;
    // The thumb is a sibling of the bar, so its localPosition is in the picker's frame. Its depth
    // of -0.2 differs from the bar's 0, which shows up a drag that overwrites z.
    Bar() {
        bar->transform().localPosition = {1, 0.5f, 0};
        bar->transform().localScale = {2, 2, 0.1f};
        thumb->transform().localPosition = {0, 0, -0.2f};
        drag = bar->addComponent<Draggable>();
        drag->thumb = thumb;
    }
};

TEST(Draggable, BothDirectionsRunFromOneAtTheMinimumCornerToZeroAWidthOn) {
    Bar b;
    // The axes run backwards: x is 0 + (1 - 0.25) * 2 = 1.5 for a point of 0.25. The box spans y
    // from -0.5 to 1.5, so a y of 0.5 lands on the middle, 0.5.
    struct {
        Vec3 point, thumbAt;
    } cases[] = {{{1, 1, 0}, {0, -0.5f, -0.2f}},
                 {{0, 0, 0}, {2, 1.5f, -0.2f}},
                 {{0.25f, 0.5f, 0}, {1.5f, 0.5f, -0.2f}}};
    for (const auto& c : cases) {
        b.drag->SetDragPoint(c.point);
        Vec3 at = b.thumb->transform().localPosition;
        EXPECT_NEAR(at.x, c.thumbAt.x, 1e-5);
        EXPECT_NEAR(at.y, c.thumbAt.y, 1e-5);
        EXPECT_NEAR(at.z, c.thumbAt.z, 1e-5) << "the thumb keeps its depth";
        Vec3 v = b.drag->valueAt(at);
        EXPECT_NEAR(v.x, c.point.x, 1e-5);
        EXPECT_NEAR(v.y, c.point.y, 1e-5);
    }
}

TEST(Draggable, AFixedAxisKeepsTheThumbWhereItIs) {
    Bar b;
    b.drag->fixY = true;
    b.thumb->transform().localPosition = {0.3f, 0.7f, -0.2f};
    // A free y of 0 would send the thumb to 1.5; with fixY it stays at 0.7 while x still moves to
    // 1.
    b.drag->SetDragPoint({0.5f, 0, 0});
    EXPECT_NEAR(b.thumb->transform().localPosition.x, 1.0f, 1e-5);
    EXPECT_NEAR(b.thumb->transform().localPosition.y, 0.7f, 1e-5);
}

}  // namespace
}  // namespace skid
