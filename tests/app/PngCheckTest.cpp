/*
 * Draws small images in memory and checks the measures that tell a blank frame from one with
 * something on it. One helper fills a whole image, the other paints a rectangle over it.
 */
#include <gtest/gtest.h>

#include "platform/app/PngCheck.h"

namespace skid {
namespace {

Pixels image(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    Pixels p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* px = p.at(x, y);
            px[0] = r, px[1] = g, px[2] = b, px[3] = 255;
        }
    return p;
}

// The rectangle is not clipped, so it must lie inside the image. Alpha keeps the value it had.
void box(Pixels& p, int x0, int y0, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            uint8_t* px = p.at(x, y);
            px[0] = r, px[1] = g, px[2] = b;
        }
}

TEST(PngCheckTest, TellsAFlatFrameFromOneWithAButtonOnIt) {
    Pixels flat = image(64, 36, 20, 30, 40);
    EXPECT_FLOAT_EQ(PngCheck::flatShare(flat), 1.0f);
    EXPECT_LT(PngCheck::contrast(flat, {10, 10, 20, 10}, 6), 0.01f);

    Pixels menu = flat;
    box(menu, 10, 10, 20, 10, 250, 180, 30);
    // The box covers 20 * 10 = 200 of 64 * 36 = 2304 pixels, which leaves about 0.913 in the
    // background colour, under the bound of 0.95.
    EXPECT_LT(PngCheck::flatShare(menu), 0.95f);
    EXPECT_GT(PngCheck::contrast(menu, {10, 10, 20, 10}, 6), 0.5f);
    // The same area one button further on holds only background.
    EXPECT_LT(PngCheck::contrast(menu, {40, 10, 20, 10}, 3), 0.01f);
    // An area off the image has nothing to compare.
    EXPECT_EQ(PngCheck::contrast(menu, {100, 100, 5, 5}, 3), 0.0f);
}

TEST(PngCheckTest, AMissingFileSaysSo) {
    Pixels p;
    std::string error;
    EXPECT_FALSE(PngCheck::load("/nonexistent/shot.png", p, error));
    EXPECT_NE(error.find("/nonexistent/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace skid
