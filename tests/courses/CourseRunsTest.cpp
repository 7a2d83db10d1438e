// Every course of the world driven by the autopilot: a level must be finished with at least a
// tenth of its time to spare and with more drift than its target (and some drift in any case);
// the spare time shrinks from the first level to the last. A change to the world or to car
// handling that breaks a course fails here.
#include <gtest/gtest.h>

#include <cstdio>

#include "courses/CourseFixture.h"

namespace skid::test {
namespace {

class CourseRuns : public ::testing::TestWithParam<int> {};

TEST_P(CourseRuns, AutopilotFinishesLevelInTime) {
    CourseFixture f;
    CourseResult r = f.drive({CourseKind::Level, GetParam()});
    std::printf(
        "level %2d: finish %6.1f s of %4.0f s, spare %4.1f%%, drift %4d (target %3d), gates %d/%d, "
        "recoveries %d, resets %d\n",
        GetParam() + 1, r.finishTime, double(r.startTime), r.spare() * 100, r.drift, r.driftTarget, r.passed,
        r.gates, r.recoveries, r.resets);
    EXPECT_TRUE(r.finished) << "passed " << r.passed << " of " << r.gates << " gates"
                            << (r.fell ? ", fell off" : "");
    EXPECT_FALSE(r.fell);
    EXPECT_GE(r.spare(), 0.10) << "finished in " << r.finishTime << " s of " << r.startTime;
    EXPECT_GT(r.drift, r.driftTarget);
    EXPECT_GT(r.drift, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, CourseRuns, ::testing::Range(0, 25),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Level" + std::to_string(i.param + 1);
                         });

}  // namespace
}  // namespace skid::test

namespace skid::test {
namespace {

class ParkourRuns : public ::testing::TestWithParam<int> {};

TEST_P(ParkourRuns, AutopilotStaysOnTheDecks) {
    CourseFixture f;
    CourseResult r = f.drive({CourseKind::Parkour, GetParam()});
    std::printf("parkour %d: finish %6.1f s of %4.0f s, drift %d, gates %d/%d, fell %d\n", GetParam() + 1,
                r.finishTime, double(r.startTime), r.drift, r.passed, r.gates, int(r.fell));
    EXPECT_TRUE(r.finished) << "passed " << r.passed << " of " << r.gates << " gates";
    EXPECT_FALSE(r.fell);
    EXPECT_GE(r.spare(), 0.10) << "finished in " << r.finishTime << " s of " << r.startTime;
    EXPECT_GT(r.drift, r.driftTarget);
}

// The courses are timed for the first car, but the autopilot brings any car round: light
// and heavy, front- and rear-driven, the grand tour of level 25 without falling off.
class OtherCars : public ::testing::TestWithParam<int> {};

TEST_P(OtherCars, FinishTheGrandTour) {
    CourseFixture f;
    CourseResult r = f.drive({CourseKind::Level, 24}, GetParam());
    EXPECT_TRUE(r.finished) << "car " << GetParam() << " passed " << r.passed << " of " << r.gates
                            << " gates";
    EXPECT_FALSE(r.fell);
    EXPECT_GT(r.drift, 0);
}

INSTANTIATE_TEST_SUITE_P(Cars, OtherCars, ::testing::Values(2, 5, 9, 14, 19),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Car" + std::to_string(i.param);
                         });

// Two runs of a course with the same build give the same run to the frame.
TEST(CourseRunsRepeat, SameRunTwice) {
    CourseResult a = CourseFixture().drive({CourseKind::Level, 1});
    CourseResult b = CourseFixture().drive({CourseKind::Level, 1});
    EXPECT_EQ(a.finishTime, b.finishTime);
    EXPECT_EQ(a.drift, b.drift);
}

INSTANTIATE_TEST_SUITE_P(Parkour, ParkourRuns, ::testing::Range(0, 3),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Parkour" + std::to_string(i.param + 1);
                         });

}  // namespace
}  // namespace skid::test
