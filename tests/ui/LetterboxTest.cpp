#include <gtest/gtest.h>

#include "platform/ui/Letterbox.h"

namespace skid {
namespace {

TEST(LetterboxTest, KeepsTheCanvasAspectAndMapsBothWays) {
    struct Case {
        int w, h;
        Rect canvas;
    };
    for (const Case& c :
         {Case{1280, 720, {0, 0, 1280, 720}}, Case{2560, 1440, {0, 0, 2560, 1440}},
          Case{1000, 800, {0, 118.75f, 1000, 562.5f}}, Case{2400, 1080, {240, 0, 1920, 1080}}}) {
        Letterbox b = Letterbox::fit(c.w, c.h);
        EXPECT_EQ(b.canvasRect(), c.canvas) << c.w << "x" << c.h;
        Vec2 p = b.toCanvas(b.toWindow(Vec2{230, 158}));
        EXPECT_NEAR(p.x, 230, 1e-3);
        EXPECT_NEAR(p.y, 158, 1e-3);
    }
    // A point in a bar lies off the canvas, where no widget can be.
    Vec2 bar = Letterbox::fit(2400, 1080).toCanvas({100, 500});
    EXPECT_LT(bar.x, 0);
}

}  // namespace
}  // namespace skid
