// The small rules of core's math that content is made with. The values are pinned: the game's
// textures, sounds and town are made from them, and the texture cache holds their output.
#include <gtest/gtest.h>

#include <numbers>

#include "platform/core/Math.h"
#include "platform/core/Noise.h"
#include "platform/core/Random.h"

namespace skid {
namespace {

TEST(MathRulesTest, AnglesConvertBothWays) {
    EXPECT_FLOAT_EQ(radians(180), std::numbers::pi_v<float>);
    EXPECT_FLOAT_EQ(degrees(std::numbers::pi_v<float> / 2), 90);
    EXPECT_FLOAT_EQ(30 * kRadiansPerDegree, radians(30));
    EXPECT_FLOAT_EQ(1.5f * kDegreesPerRadian, degrees(1.5f));
}

TEST(MathRulesTest, ValueNoiseTilesWhenAskedAndStaysTheSame) {
    EXPECT_FLOAT_EQ(latticeHash(3, 7), 0.604898155f);
    EXPECT_FLOAT_EQ(latticeHash(-2, 5, 11), 0.85073626f);
    EXPECT_FLOAT_EQ(valueNoise(2.3f, 1.7f, 4, 4, 9), 0.210794419f);
    for (float x : {0.0f, 0.4f, 2.9f, -1.25f}) {
        float y = 1.3f * x + 0.2f;
        EXPECT_EQ(valueNoise(x, y, 4, 2, 5), valueNoise(x + 4, y - 2, 4, 2, 5)) << x;
        float v = valueNoise(x, y, 0, 0, 5);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1);
    }
    // Untiled, cell 8 is not cell 0 again.
    EXPECT_NE(valueNoise(0.5f, 0.5f, 0, 0), valueNoise(8.5f, 0.5f, 0, 0));
    // On a lattice point the noise is the hash there.
    EXPECT_EQ(valueNoise(5, 6, 0, 0, 2), latticeHash(5, 6, 2));
    EXPECT_EQ(valueNoise(5, 6, 4, 4, 2), latticeHash(1, 2, 2));
}

TEST(MathRulesTest, SeededSourcesGiveTheirSequences) {
    Xorshift32 x(0x9e3779b9u);
    EXPECT_EQ(x.next(), 1359758873u);
    EXPECT_EQ(x.next(), 3761132862u);
    EXPECT_FLOAT_EQ(x.unit(), 0.724841714f);
    Lcg32 l(0x12345678u);
    EXPECT_EQ(l.next(), 1967335287u);
    EXPECT_DOUBLE_EQ(l.signedUnit(), 0.60303854942321777);
}

}  // namespace
}  // namespace skid
