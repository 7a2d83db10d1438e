#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSize.h"
#include "platform/ui/Letterbox.h"
#include "platform/ui/RectTransform.h"

namespace skid {
namespace {

TEST(LetterboxTest, TheCanvasFollowsTheWindowsShapeAndMapsBothWays) {
    struct Case {
        int w, h;
        float canvasWidth;
        Rect kept;  // the canvas in window pixels; outside it are bars
    };
    for (const Case& c : {
             Case{1280, 720, 1280, {0, 0, 1280, 720}},    // 16:9
             Case{2560, 1440, 1280, {0, 0, 2560, 1440}},  // 16:9, twice the pixels
             Case{1024, 768, 960, {0, 0, 1024, 768}},     // 4:3 fills the window
             Case{1680, 720, 1680, {0, 0, 1680, 720}},    // 21:9 fills the window
             Case{2560, 720, 1680, {440, 0, 1680, 720}},  // wider: bars at the sides
             Case{1000, 800, 960, {0, 25, 1000, 750}},    // narrower: bars above and below
             Case{720, 1280, 960, {0, 370, 720, 540}},    // upright: a band across the middle
         }) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Letterbox b = Letterbox::fit(c.w, c.h);
        EXPECT_FLOAT_EQ(b.canvasWidth, c.canvasWidth);
        Rect k = b.canvasRect();
        EXPECT_NEAR(k.x, c.kept.x, 1e-3);
        EXPECT_NEAR(k.y, c.kept.y, 1e-3);
        EXPECT_NEAR(k.w, c.kept.w, 1e-3);
        EXPECT_NEAR(k.h, c.kept.h, 1e-3);
        // The canvas's corners land on the kept area's, and points come back where they were.
        for (Vec2 p : {Vec2{0, 0}, Vec2{c.canvasWidth, 720}, Vec2{230, 158}, Vec2{c.canvasWidth - 80, 655}}) {
            Vec2 back = b.toCanvas(b.toWindow(p));
            EXPECT_NEAR(back.x, p.x, 1e-3);
            EXPECT_NEAR(back.y, p.y, 1e-3);
        }
        Vec2 corner = b.toWindow(Vec2{c.canvasWidth, 720});
        EXPECT_NEAR(corner.x, c.kept.x + c.kept.w, 1e-3);
        EXPECT_NEAR(corner.y, c.kept.y + c.kept.h, 1e-3);
    }
    // A point in a bar lies off the canvas, where no widget can be.
    EXPECT_LT(Letterbox::fit(2560, 720).toCanvas({100, 500}).x, 0);
    EXPECT_GT(Letterbox::fit(2560, 720).toCanvas({2500, 500}).x, 1680);
}

TEST(CanvasSizeTest, WidgetsAtAnEdgeFollowItAndTheHeadlessCanvasIs1280) {
    Engine e;
    SceneObject* canvas = e.createObject("Canvas");
    canvas->addComponent<Canvas>();
    auto* left = e.createObject("Left", canvas)->addComponent<RectTransform>();
    left->place(30, 30, 100, 80);
    auto* right = e.createObject("Right", canvas)->addComponent<RectTransform>();
    right->anchored({1, 0}, -30, 30, 100, 80);
    auto* middle = e.createObject("Middle", canvas)->addComponent<RectTransform>();
    middle->anchored({0.5f, 0.5f}, 0, 0, 200, 100);
    auto* strip = e.createObject("Strip", canvas)->addComponent<RectTransform>();
    strip->stretch(10, 0, 10, 600);

    EXPECT_EQ(CanvasSize::of(e), (Vec2{1280, 720}));  // nothing set it: the headless canvas
    struct Case {
        float width;
        float rightX, middleX, stripW;
    };
    for (const Case& c :
         {Case{1280, 1150, 540, 1260}, Case{960, 830, 380, 940}, Case{1680, 1550, 740, 1660}}) {
        CanvasSize::set(e, c.width);
        EXPECT_FLOAT_EQ(left->rect().x, 30);
        EXPECT_FLOAT_EQ(right->rect().x, c.rightX);
        EXPECT_FLOAT_EQ(middle->rect().x, c.middleX);
        EXPECT_FLOAT_EQ(strip->rect().w, c.stripW);
    }
    // A window outside 4:3..21:9 keeps the nearest end of the range.
    CanvasSize::set(e, 5000);
    EXPECT_FLOAT_EQ(CanvasSize::of(e).x, 1680);
    EXPECT_FLOAT_EQ(CanvasSize::widthFor(720, 1280), 960);
    EXPECT_FLOAT_EQ(CanvasSize::widthFor(0, 0), 1280);
}

}  // namespace
}  // namespace skid
