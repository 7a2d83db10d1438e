/*
 * Checks the course test option in its two stages: parseAppOptions keeps the course as plain text,
 * and parseCourseChoice turns such text into a kind and an index. Both report a refusal through
 * their return value and an error text.
 */
#include <gtest/gtest.h>

#include "platform/app/AppOptions.h"
#include "scenes/CourseTestScene.h"

namespace skid {
namespace {

TEST(CourseFlagsTest, CourseTestTakesACourseAndAutopilotStandsAlone) {
    AppOptions o;
    std::string error;
    // The time limit is there because a headless run is refused without an end.
    ASSERT_TRUE(parseAppOptions(
        {"--course-test", "level:3", "--autopilot", "--headless", "--max-seconds", "60"}, o, error))
        << error;
    EXPECT_EQ(o.courseTest, "level:3");
    EXPECT_TRUE(o.autopilot);
    AppOptions none;
    EXPECT_FALSE(parseAppOptions({"--course-test"}, none, error));
    EXPECT_NE(error.find("--course-test needs a value"), std::string::npos) << error;
}

TEST(CourseFlagsTest, CourseChoicesReadOneBasedLevelsAndZeroBasedSpawns) {
    // Refused rows carry a filler kind and index, which the loop does not compare.
    struct Case {
        const char* text;
        bool ok;
        CourseKind kind;
        int index;
    } cases[] = {{"level:1", true, CourseKind::Level, 0},
                 {"level:25", true, CourseKind::Level, 24},
                 {"parkour:2", true, CourseKind::Parkour, 1},
                 {"freeroam:0", true, CourseKind::FreeRoam, 0},
                 {"level:0", false, {}, 0},
                 {"level:", false, {}, 0},
                 {"level:2x", false, {}, 0},
                 {"freeroam:-1", false, {}, 0},
                 {"lap:3", false, {}, 0},
                 {"", false, {}, 0}};
    for (const Case& c : cases) {
        CourseChoice choice;
        std::string error;
        // Levels and parkour courses lose one on the way in, so "level:25" gives 24 and "level:0"
        // has no index; "freeroam:0" keeps its 0.
        EXPECT_EQ(parseCourseChoice(c.text, choice, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(choice.kind, c.kind) << c.text;
            EXPECT_EQ(choice.index, c.index) << c.text;
        } else {
            EXPECT_NE(error.find("--course-test takes level:N"), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace skid
