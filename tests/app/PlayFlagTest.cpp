/*
 * Checks that the play option is split into a mode and, for levels, a number, and that the car
 * stays a separate choice. Each parse gets fresh options, so nothing from an earlier one can show
 * through.
 */
#include <gtest/gtest.h>

#include "platform/app/AppOptions.h"

namespace skid {
namespace {

TEST(PlayFlagTest, TakesAModeAndALevelFromOneAndAnOptionalCar) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(
        parseAppOptions({"--play", "levels:13", "--car", "4", "--headless", "--max-seconds", "9"}, o, error))
        << error;
    EXPECT_EQ(o.play, AppOptions::PlayMode::Levels);
    // The number is kept as typed, 13 and not 12.
    EXPECT_EQ(o.playLevel, 13);
    EXPECT_EQ(o.playCar.value_or(-1), 4);

    AppOptions roam;
    ASSERT_TRUE(parseAppOptions({"--play", "freeroam"}, roam, error));
    EXPECT_EQ(roam.play, AppOptions::PlayMode::FreeRoam);
    // No car given stays distinct from car 0.
    EXPECT_FALSE(roam.playCar.has_value());
    AppOptions traffic;
    ASSERT_TRUE(parseAppOptions({"--play", "traffic"}, traffic, error));
    EXPECT_EQ(traffic.play, AppOptions::PlayMode::Traffic);

    // "level:1" fails on the mode word alone, as its number would be good.
    for (const char* bad : {"levels:0", "levels:", "levels:x", "level:1", "roam"}) {
        AppOptions b;
        EXPECT_FALSE(parseAppOptions({"--play", bad}, b, error)) << bad;
        EXPECT_NE(error.find("--play takes levels:N"), std::string::npos) << error;
    }
    AppOptions badCar;
    EXPECT_FALSE(parseAppOptions({"--play", "freeroam", "--car", "-1"}, badCar, error));
    EXPECT_NE(error.find("--car takes a car index"), std::string::npos) << error;
}

}  // namespace
}  // namespace skid
