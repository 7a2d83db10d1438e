/*
 * Runs parseAppOptions over small argument lists and checks the options it fills, or the error
 * text when it refuses. The cases cover values that may be left out, limits on numbers, and
 * options that need or exclude one another.
 */
#include <gtest/gtest.h>

#include "platform/app/AppOptions.h"

namespace skid {
namespace {

TEST(DriveTestFlagTest, TakesAnOptionalCarIndex) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int car;
    } cases[] = {{{"--drive-test"}, true, 0},
                 {{"--drive-test", "7", "--headless", "--max-seconds", "2"}, true, 7},
                 {{"--drive-test", "--headless", "--script", "lot.skid"}, true, 0},
                 {{"--drive-test", "x"}, false, 0},
                 {{"--drive-test", "-2"}, false, 0}};
    for (const Case& c : cases) {
        AppOptions o;
        std::string error;
        EXPECT_EQ(parseAppOptions(c.args, o, error), c.ok)
            << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
        if (c.ok) {
            // An unset option shows up as -1, which no accepted row expects, so it cannot pass for
            // car 0.
            EXPECT_EQ(o.driveTest.value_or(-1), c.car);
        } else {
            EXPECT_NE(error.find("--drive-test takes a car index"), std::string::npos) << error;
        }
    }
}

TEST(AppOptionsTest, AHeadlessRunNeedsAScriptOrATimeLimit) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    } cases[] = {{{"--headless"}, false},
                 {{"--headless", "--drive-test", "3"}, false},
                 {{"--headless", "--script", "a.skid"}, true},
                 {{"--headless", "--max-seconds", "5"}, true},
                 {{}, true}};  // the window runs until it is closed
    for (const Case& c : cases) {
        AppOptions o;
        std::string error;
        EXPECT_EQ(parseAppOptions(c.args, o, error), c.ok) << (c.args.empty() ? "" : c.args.back());
        if (!c.ok) {
            EXPECT_NE(error.find("--headless needs an end"), std::string::npos) << error;
        }
    }
}

TEST(AppOptionsTest, MaxSecondsRefusesWhatNoFrameCountHolds) {
    // "inf" and "nan" can be read as floating-point numbers, so they need a range check as well as
    // a syntax check. A nan compares false with any bound, so a plain "too large" test would let
    // it through.
    for (const char* v : {"0", "-1", "1e300", "inf", "nan", "10000001"}) {
        AppOptions o;
        std::string error;
        EXPECT_FALSE(parseAppOptions({"--max-seconds", v}, o, error)) << v;
        EXPECT_NE(error.find("at most 1e7"), std::string::npos) << error;
    }
    // The bound itself is allowed: 10000000 passes, while 10000001 above is one too many.
    AppOptions o;
    std::string error;
    EXPECT_TRUE(parseAppOptions({"--max-seconds", "1e7"}, o, error));
    EXPECT_EQ(o.maxSeconds, 1e7);
}

TEST(AppOptionsTest, FrameLogIsForTheWindowFace) {
    AppOptions o;
    std::string error;
    EXPECT_TRUE(parseAppOptions({"--frame-log", "frames.txt"}, o, error));
    EXPECT_EQ(o.frameLog, "frames.txt");
    EXPECT_FALSE(parseAppOptions({"--frame-log"}, o, error));
    // The same options object is used again here, so only the return value and the error text are
    // checked, not its fields.
    EXPECT_FALSE(parseAppOptions({"--headless", "--frame-log", "f.txt"}, o, error));
    EXPECT_NE(error.find("leave out --headless"), std::string::npos) << error;
}

}  // namespace
}  // namespace skid
