// The garage's speed, handling and drift ratings must rank the cars the way they drive.
#include <algorithm>
#include <numeric>

#include "vehicle/DriveFixture.h"

namespace skid::test {
namespace {

// Spearman's rank correlation of two lists of the same length.
double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
    // Gives each element its place in ascending order: {30, 10, 20} becomes {2, 0, 1}. Equal
    // values still get different ranks, in no guaranteed order.
    auto ranks = [](const std::vector<double>& v) {
        std::vector<size_t> idx(v.size());
        std::iota(idx.begin(), idx.end(), 0);
        std::sort(idx.begin(), idx.end(), [&](size_t x, size_t y) { return v[x] < v[y]; });
        std::vector<double> r(v.size());
        for (size_t i = 0; i < idx.size(); ++i) r[idx[i]] = double(i);
        return r;
    };
    std::vector<double> ra = ranks(a), rb = ranks(b);
    double n = double(a.size()), d2 = 0;
    for (size_t i = 0; i < a.size(); ++i) d2 += (ra[i] - rb[i]) * (ra[i] - rb[i]);
    // Equal orders give 1 and reversed orders give -1. Fewer than two elements would divide by
    // zero.
    return 1 - 6 * d2 / (n * (n * n - 1));
}

class CarRatingsTest : public DriveFixture {
protected:
    // Rebuilds the whole scene, so no speed or slide carries over from the run before.
    void fresh(int i) {
        engine.clear();
        SetUp();
        spawn(i);
    }
    // Average slip angle over three seconds of full throttle and full lock.
    float slide(bool handbrakeFirst) {
        drive(1, 1, 0, handbrakeFirst);
        // The handbrake stays on for 24 frames, or for none at all; the loop then drives without
        // it.
        run(handbrakeFirst ? 0.4 : 0.0);
        float sum = 0;
        for (int f = 0; f < 180; ++f) {
            drive(1, 1);
            engine.frame(1.0 / 60);
            // The absolute value keeps slides to opposite sides from cancelling out.
            sum += std::fabs(vc->slipAngle());
        }
        return sum / 180;
    }
};

TEST_F(CarRatingsTest, RatingsRankTheCarsAsTheyDrive) {
    std::vector<double> speed, handling, drift, pace, grip, slip;
    const auto& cars = CarTable::all();
    for (int i = 0; i < int(cars.size()); ++i) {
        const CarEntry& c = cars[size_t(i)];
        speed.push_back(c.speed);
        handling.push_back(c.handling);
        drift.push_back(c.drift);

        fresh(i);
        drive(1);
        run(5);
        // Combines the speed reached in five seconds with the stated top speed. Only the order of
        // the sums matters later.
        pace.push_back(vc->speed() / 175.0 + c.params.maxSpeed / 340.0);

        fresh(i);
        reach(60);
        double lateral = 0;
        for (int f = 0; f < 240; ++f) {  // a skidpad at 60 km/h on full lock
            cruise(60, 1.0 / 60, 1);
            // Skips the first two seconds, while the car settles into the turn. Yaw rate times
            // forward speed is the sideways acceleration, averaged over the remaining 120 frames.
            if (f >= 120)
                lateral += std::fabs(vc->body()->angularVelocity().y * vc->forwardSpeed()) / 9.81 / 120;
        }
        grip.push_back(lateral);

        fresh(i);
        reach(70);
        float flick = slide(true);
        fresh(i);
        reach(50);
        slip.push_back(flick + slide(false));
    }
    EXPECT_GT(rankCorrelation(speed, pace), 0.85);
    EXPECT_GT(rankCorrelation(handling, grip), 0.85);
    EXPECT_GT(rankCorrelation(drift, slip), 0.85);
}

}  // namespace
}  // namespace skid::test
