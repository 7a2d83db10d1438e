#pragma once
// The master's peak limiter: it looks a few milliseconds ahead and turns the whole mix down
// smoothly before a peak arrives, so a crowd of loud sources never clips and never distorts
// the way squashing each sample would. Below the knee nothing is touched; a peak above it is
// brought to a soft curve that never reaches the ceiling; the gain comes back up slowly.
#include <array>
#include <cstdint>

namespace skid {

class Limiter {
public:
    static constexpr float kKnee = 0.7f;
    static constexpr float kCeiling = 0.95f;
    static constexpr int kLookAhead = 256;  // frames at 44.1 kHz: 5.8 ms, the delay it adds

    // The level a peak of `peak` is brought to: itself up to the knee, then a curve that
    // leans towards the ceiling.
    static float curve(float peak);

    // Limits `frames` interleaved stereo frames in place (they come out kLookAhead frames late).
    void process(float* lr, int frames);
    // The gain applied to the last frame out, 0..1.
    float gain() const { return gain_; }

private:
    static constexpr int kWindow = kLookAhead + 1;
    std::array<float, 2 * kLookAhead> delay_{};  // the last kLookAhead input frames
    // The lowest gain wanted over the window, as a queue of rising minima.
    std::array<float, kWindow> minValue_{};
    std::array<int64_t, kWindow> minAt_{};
    int minHead_ = 0, minCount_ = 0;
    // Those minima averaged over the window, so the gain ramps down over the look-ahead.
    std::array<float, kWindow> ramp_ = filled();
    double rampSum_ = kWindow;
    float held_ = 1;  // the wanted gain with its slow release
    float gain_ = 1;
    int64_t n_ = 0;

    static std::array<float, kWindow> filled() {
        std::array<float, kWindow> a{};
        a.fill(1.0f);
        return a;
    }
};

}  // namespace skid
