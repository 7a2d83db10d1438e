/*
 * Checks how the --quality argument is parsed and what each quality level turns on. The first test
 * runs argument lists through parseAppOptions and compares the result, the stored level and the
 * error text; the second compares the feature sets of the three levels and the defaults.
 */
#include <gtest/gtest.h>

#include "platform/app/AppOptions.h"
#include "platform/render/RenderQuality.h"

namespace skid {
namespace {

TEST(QualityFlagTest, TakesLowMediumOrHigh) {
    struct Case {
        std::vector<std::string> args;
        std::optional<RenderQuality> quality;
    } cases[] = {{{"--quality", "low"}, RenderQuality::Low},
                 {{"--quality", "medium"}, RenderQuality::Medium},
                 {{"--quality", "high"}, RenderQuality::High},
                 {{}, std::nullopt},  // the renderer decides
                 {{"--quality", "ultra"}, std::nullopt},
                 {{"--quality", "High"}, std::nullopt},
                 {{"--quality"}, std::nullopt}};
    for (const Case& c : cases) {
        AppOptions o;
        std::string error;
        // An empty list also yields no level but is valid, so only a non-empty list without an
        // expected level counts as bad: {"--quality"} must fail, {} must pass.
        bool bad = !c.quality && !c.args.empty();
        EXPECT_EQ(parseAppOptions(c.args, o, error), !bad) << (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_EQ(o.quality, c.quality);
        if (bad) {
            EXPECT_NE(error.find("--quality"), std::string::npos) << error;
        }
    }
}

TEST(QualityFlagTest, SoftwareRenderersStartLowAndEachLevelAddsCost) {
    EXPECT_EQ(defaultQuality(true), RenderQuality::Low);
    EXPECT_EQ(defaultQuality(false), RenderQuality::High);
    QualityFeatures low = qualityFeatures(RenderQuality::Low),
                    medium = qualityFeatures(RenderQuality::Medium),
                    high = qualityFeatures(RenderQuality::High);
    EXPECT_EQ(low.shadowMapSize, 0);  // blob shadows
    EXPECT_FALSE(low.postAa || low.glow || low.trilinear);
    EXPECT_TRUE(medium.trilinear && high.trilinear);
    EXPECT_GT(medium.shadowMapSize, 0);
    EXPECT_GE(high.shadowMapSize, medium.shadowMapSize);
    EXPECT_GT(high.shadowTaps, medium.shadowTaps);
    // Names and parser must agree: each level's name has to parse back to the same level.
    for (RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High})
        EXPECT_EQ(parseQuality(qualityName(q)), q);
}

}  // namespace
}  // namespace skid
