#pragma once
// Easing curves: map the progress of a tween (0..1) to the fraction of the way from its start
// to its end. The classic in/out/in-out families, plus spring (overshoots and settles) and
// punch (a ring that dies away, back to the start).
namespace skid {

// Each family lists its in, out and in-out curves, in that order.
// clang-format off
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Spring,
    Punch,
};
// clang-format on

// The fraction at progress t; t is clamped to 0..1. Every curve gives 0 at t = 0; every curve
// but Punch gives exactly 1 at t = 1 (Punch gives 0 there).
double easeValue(Ease ease, double t);

// "OutExpo", "Spring", ... for logs and test names.
const char* easeName(Ease ease);

}  // namespace skid
