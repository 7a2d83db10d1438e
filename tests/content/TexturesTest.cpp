/*
 * Generates textures by name through the library that registerContent fills, and inspects their
 * alpha bytes. Surface textures must be fully opaque, while icons need transparent corners and a
 * visible shape.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "platform/core/Engine.h"
#include "platform/render/TextureLibrary.h"

namespace skid {
namespace {

// Fractions run from 0 to 1 and scale by size minus one, so 1 lands on the last pixel, not one
// past it.
int alphaAt(const Pixels& p, float fx, float fy) {
    return p.at(int(fx * float(p.width - 1)), int(fy * float(p.height - 1)))[3];
}

TEST(GameTexturesTest, SurfacesAreOpaqueAndIconsStandOnClearGround) {
    Engine engine;
    registerContent(engine);
    const TextureLibrary& lib = textureLibrary(engine);
    for (const char* name :
         {"checker", "asphalt", "lanes", "grass", "concrete", "stripes", "kerb", "white"}) {
        Pixels p;
        ASSERT_TRUE(lib.make(name, p)) << name;
        ASSERT_EQ(p.rgba.size(), size_t(p.width) * size_t(p.height) * 4) << name;
        for (size_t i = 3; i < p.rgba.size(); i += 4) ASSERT_EQ(p.rgba[i], 255) << name;
    }
    for (const char* name :
         {"coin", "gem", "lock", "star", "circle", "check", "close", "play", "sound_on", "car"}) {
        Pixels p;
        ASSERT_TRUE(lib.make(name, p)) << name;
        EXPECT_EQ(alphaAt(p, 0, 0), 0) << name;  // corners are see-through
        EXPECT_EQ(alphaAt(p, 1, 1), 0) << name;
        int covered = 0;
        for (size_t i = 3; i < p.rgba.size(); i += 4) covered += p.rgba[i] > 128;
        // At least a twentieth must be covered: a 64 by 64 icon needs more than 204 pixels.
        EXPECT_GT(covered, p.width * p.height / 20) << name;  // and something is drawn
    }
    Pixels none;
    EXPECT_FALSE(lib.make("no such texture", none));
}

}  // namespace
}  // namespace skid
