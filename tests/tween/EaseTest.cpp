/*
 * Checks the easing curves by comparing easeValue with formulas and constants worked out here.
 * Points inside a curve are compared with a tolerance, but progress 0 and 1 must match exactly, so
 * that a tween ending on its curve's last value lands on its target without a rounding error. The
 * last test walks the Ease enum by number and so depends on the order of the enumerators.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/tween/Ease.h"

namespace skid {
namespace {

constexpr double kPi = std::numbers::pi;

// The curves as the design gives them, written out independently of the engine's code.
double springFormula(double t) {
    // Beyond 1 the base 1 - v would be negative, and a fractional power of it is NaN. At 0.5 the
    // formula gives about 1.051, the overshoot the test looks for.
    double v = std::clamp(t, 0.0, 1.0);
    return (std::sin(v * kPi * (0.2 + 2.5 * std::pow(v, 3))) * std::pow(1 - v, 2.2) + v) *
           (1 + 1.2 * (1 - v));
}
// Not zero at p = 1, where it still gives about 0.0008, so the samples stop at 0.99 and the end is
// checked on its own.
double punchFormula(double p) {
    return std::pow(2, -10 * p) * std::sin(p * 2 * kPi / 0.3);
}

TEST(EaseTest, SpringMatchesItsFormulaAndOvershootsBeforeSettling) {
    for (double t : {0.05, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 0.97}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(easeValue(Ease::Spring, t), springFormula(t), 1e-12);
    }
    EXPECT_EQ(easeValue(Ease::Spring, 0), 0);
    EXPECT_EQ(easeValue(Ease::Spring, 1), 1);
    EXPECT_EQ(easeValue(Ease::Spring, -0.5), 0) << "progress is clamped";
    EXPECT_EQ(easeValue(Ease::Spring, 1.5), 1);
    EXPECT_GT(easeValue(Ease::Spring, 0.5), 1.0) << "the spring swings past its end";
}

TEST(EaseTest, PunchMatchesItsFormulaAndIsZeroAtBothEnds) {
    for (double p : {0.02, 0.05, 0.1, 0.15, 0.3, 0.5, 0.8, 0.99}) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(easeValue(Ease::Punch, p), punchFormula(p), 1e-12);
    }
    EXPECT_EQ(easeValue(Ease::Punch, 0), 0);
    EXPECT_EQ(easeValue(Ease::Punch, 1), 0) << "a punch ends where it began";
    EXPECT_NEAR(easeValue(Ease::Punch, 0.075), std::pow(2, -0.75), 1e-12) << "first crest: sin = 1";
}

struct Known {
    Ease ease;
    double t, value;
};

TEST(EaseTest, ClassicCurvesGiveTheirKnownValues) {
    const Known cases[] = {
        {Ease::Linear, 0.3, 0.3},
        {Ease::InQuad, 0.5, 0.25},
        {Ease::OutQuad, 0.5, 0.75},
        {Ease::InOutQuad, 0.25, 0.125},
        {Ease::InOutQuad, 0.75, 0.875},
        {Ease::InCubic, 0.5, 0.125},
        {Ease::OutQuart, 0.5, 1 - 0.0625},
        {Ease::InQuint, 0.5, 1.0 / 32},
        {Ease::InOutSine, 0.5, 0.5},
        {Ease::OutSine, 0.5, std::sin(kPi / 4)},
        {Ease::OutExpo, 0.5, 1 - 1.0 / 32},
        {Ease::InExpo, 0.5, 1.0 / 32},
        {Ease::InOutExpo, 0.25, 1.0 / 64},
        {Ease::OutCirc, 0.5, std::sqrt(0.75)},
        {Ease::OutBounce, 0.5, 0.765625},
        {Ease::InBounce, 0.5, 1 - 0.765625},
        {Ease::InBack, 0.5, 0.125 * (2.70158 - 2 * 1.70158)},
        {Ease::OutElastic, 0.15, 1 + std::pow(2, -1.5)},
    };
    for (const Known& k : cases) {
        SCOPED_TRACE(std::string(easeName(k.ease)) + " at " + std::to_string(k.t));
        EXPECT_NEAR(easeValue(k.ease, k.t), k.value, 1e-9);
    }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndLandsExactlyOnOne) {
    // Punch has to stay the last enumerator, or curves after it go unchecked.
    for (int i = 0; i <= int(Ease::Punch); ++i) {
        const Ease e = Ease(i);
        SCOPED_TRACE(easeName(e));
        EXPECT_EQ(easeValue(e, 0), 0);
        EXPECT_EQ(easeValue(e, 1), e == Ease::Punch ? 0 : 1);
        // In-out curves pass through the middle; out curves are the mirror of in curves.
        if (e < Ease::InQuad || e > Ease::InOutBounce) continue;
        // Works only while the enum keeps each family together in this order from InQuad on. For
        // InQuad the remainder is 0, and the mirror check below reads 0.09 = 1 - 0.91.
        const int member = (i - int(Ease::InQuad)) % 3;  // in, out, in-out
        if (member == 2) {
            EXPECT_NEAR(easeValue(e, 0.5), 0.5, 1e-9);
        } else if (member == 0) {
            EXPECT_NEAR(easeValue(e, 0.3), 1 - easeValue(Ease(i + 1), 0.7), 1e-9);
        }
    }
    EXPECT_GT(easeValue(Ease::OutBack, 0.7), 1.0) << "back overshoots";
    EXPECT_LT(easeValue(Ease::InElastic, 0.8), 0.0) << "elastic rings below the start";
}

}  // namespace
}  // namespace skid
