/*
 * Turns tween progress into an eased fraction, and curve identifiers into names. easeValue settles
 * both ends itself, then picks a curve by enumerator. Most families define just an in curve, from
 * which out and inOut derive the other two; bounce and elastic are written as out curves and
 * turned round for their in forms. The functions keep no state, so calls may come in any order.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace skid {
namespace {

constexpr double kPi = std::numbers::pi;
// A larger value deepens the dip: inBack stays negative until t = 1.70158 / 2.70158, about 0.63,
// and is lowest at about -0.1 near t = 0.42.
constexpr double kBack = 1.70158;  // overshoot of the back curves (about 10 %)

// Four parabolas that meet at 1. Since 7.5625 is 2.75 squared, the first reaches 1 at t = 1 /
// 2.75; the later ones bottom out at 0.75, 0.9375 and 0.984375, so each rebound is a quarter as
// deep as the one before. Changing one constant alone breaks the joins.
double outBounce(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

double outElastic(double t, double period) {
    // The decaying sine has not quite died at t = 1: with period 0.3 the formula would give about
    // 1.0005.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;  // the in forms reach here with 1 - t
    // The quarter-period shift starts the sine at -1, so that the curve leaves from 0.
    const double s = period / 4;
    return std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

// The in and in-out forms of a family, built from its in curve.
double out(double (*in)(double), double t) {
    // The in curve turned half round about its middle: with inQuad, t = 0.25 gives 1 - 0.75 * 0.75
    // = 0.4375.
    return 1 - in(1 - t);
}
double inOut(double (*in)(double), double t) {
    // Each half runs the in curve at double speed and half height, the second one reversed. With
    // inQuad, 0.25 gives 0.125 and 0.75 gives 0.875; the halves join at 0.5 because the in curve
    // reaches 1.
    return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

double inQuad(double t) {
    return t * t;
}
double inCubic(double t) {
    return t * t * t;
}
double inQuart(double t) {
    return t * t * t * t;
}
double inQuint(double t) {
    return t * t * t * t * t;
}
double inSine(double t) {
    return 1 - std::cos(t * kPi / 2);
}
double inExpo(double t) {
    // Without the guard t = 0 would give 2^-10, about 0.001, instead of 0.
    return t <= 0 ? 0 : std::pow(2, 10 * (t - 1));
}
double inCirc(double t) {
    return 1 - std::sqrt(1 - t * t);
}
double inBack(double t) {
    return t * t * ((kBack + 1) * t - kBack);
}
double inBackWide(double t) {
    // The larger overshoot dips to about -0.2, which inOut halves, so InOutBack still swings about
    // 10 % past either end.
    constexpr double s = kBack * 1.525;
    return t * t * ((s + 1) * t - s);
}
double inElastic(double t) {
    return 1 - outElastic(1 - t, 0.3);
}
double inElasticWide(double t) {
    // inOut plays this in half the time, so the period of 0.45 becomes 0.225 of the whole tween.
    return 1 - outElastic(1 - t, 0.45);
}
double inBounce(double t) {
    return 1 - outBounce(1 - t);
}

// Swings past the end and settles on it.
double spring(double t) {
    // pow with a fractional exponent gives NaN for a negative base, so 1 - v must not drop below
    // 0.
    const double v = std::clamp(t, 0.0, 1.0);
    // The sine term vanishes at v = 1, leaving exactly 1. At v = 0.5 the result is already about
    // 1.05, past the target.
    return (std::sin(v * kPi * (0.2 + 2.5 * v * v * v)) * std::pow(1 - v, 2.2) + v) * (1 + 1.2 * (1 - v));
}

// An offset that rings and dies away: 0 at both ends.
double punch(double t) {
    if (t <= 0 || t >= 1) return 0;
    // The sine first peaks at t = 0.075, where the decay leaves about 0.59, and changes sign every
    // 0.15.
    return std::pow(2, -10 * t) * std::sin(t * 2 * kPi / 0.3);
}

}  // namespace

double easeValue(Ease ease, double t) {
    // The ends are exact, so that a finished tween lands on its target to the last bit.
    if (t <= 0) return 0;
    if (t >= 1) return ease == Ease::Punch ? 0 : 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return inQuad(t);
        case Ease::OutQuad:
            return out(inQuad, t);
        case Ease::InOutQuad:
            return inOut(inQuad, t);
        case Ease::InCubic:
            return inCubic(t);
        case Ease::OutCubic:
            return out(inCubic, t);
        case Ease::InOutCubic:
            return inOut(inCubic, t);
        case Ease::InQuart:
            return inQuart(t);
        case Ease::OutQuart:
            return out(inQuart, t);
        case Ease::InOutQuart:
            return inOut(inQuart, t);
        case Ease::InQuint:
            return inQuint(t);
        case Ease::OutQuint:
            return out(inQuint, t);
        case Ease::InOutQuint:
            return inOut(inQuint, t);
        case Ease::InSine:
            return inSine(t);
        case Ease::OutSine:
            return out(inSine, t);
        case Ease::InOutSine:
            return inOut(inSine, t);
        case Ease::InExpo:
            return inExpo(t);
        case Ease::OutExpo:
            return out(inExpo, t);
        case Ease::InOutExpo:
            return inOut(inExpo, t);
        case Ease::InCirc:
            return inCirc(t);
        case Ease::OutCirc:
            return out(inCirc, t);
        case Ease::InOutCirc:
            return inOut(inCirc, t);
        case Ease::InBack:
            return inBack(t);
        case Ease::OutBack:
            return out(inBack, t);
        case Ease::InOutBack:
            return inOut(inBackWide, t);
        case Ease::InElastic:
            return inElastic(t);
        case Ease::OutElastic:
            return outElastic(t, 0.3);
        case Ease::InOutElastic:
            return inOut(inElasticWide, t);
        case Ease::InBounce:
            return inBounce(t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return inOut(inBounce, t);
        case Ease::Spring:
            return spring(t);
        case Ease::Punch:
            return punch(t);
    }
    // Reached only for a value outside the enumerators, which then behaves as Linear.
    return t;
}

const char* easeName(Ease ease) {
    // Indexed by the enumerator's value, so the names must stay in the order of Ease; a curve
    // inserted there needs its name at the same position here.
    static constexpr const char* kNames[] = {
        "Linear",    "InQuad",    "OutQuad",     "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",
        "InQuart",   "OutQuart",  "InOutQuart",  "InQuint",   "OutQuint",  "InOutQuint", "InSine",
        "OutSine",   "InOutSine", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",    "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce", "InOutBounce", "Spring",    "Punch",
    };
    const auto i = static_cast<size_t>(ease);
    return i < std::size(kNames) ? kNames[i] : "?";
}

}  // namespace skid
