#pragma once
// Game clocks. Times are doubles so long runs keep exact waits; the frame counter starts at 0
// before the first frame.
#include <cstdint>

namespace skid {

struct GameTime {
    double time = 0;             // scaled seconds since start
    double unscaledTime = 0;     // real (or headless) seconds since start
    double deltaTime = 0;        // scaled seconds of this frame
    double smoothDeltaTime = 0;  // deltaTime averaged over the last few frames (steady readouts)
    double unscaledDeltaTime = 0;
    double timeScale = 1;  // 0..N, set by the game
    double fixedDeltaTime = 1.0 / 60.0;
    double fixedTime = 0;     // scaled time of the last fixed step
    uint64_t frameCount = 0;  // frames begun so far

    // Waits compare against this slack so that 30 frames of 1/60 s make exactly 0.5 s.
    static constexpr double kEpsilon = 1e-7;
};

}  // namespace skid
