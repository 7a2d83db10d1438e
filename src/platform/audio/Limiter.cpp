#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace skid {

namespace {
// The held gain recovers with a time constant of about 150 ms: slower than the lowest note's
// period, so the gain does not follow the waveform.
const float kRelease = 1.0f - std::exp(-1.0f / (0.15f * 44100.0f));
}  // namespace

float Limiter::curve(float peak) {
    if (!(peak > kKnee)) return peak;
    const float room = kCeiling - kKnee;
    return kKnee + room * std::tanh((peak - kKnee) / room);
}

void Limiter::process(float* lr, int frames) {
    for (int i = 0; i < frames; ++i) {
        const float l = lr[2 * i], r = lr[2 * i + 1];
        const float peak = std::max(std::fabs(l), std::fabs(r));
        const float want = peak > kKnee ? curve(peak) / peak : 1.0f;
        held_ = std::min(want, held_ + (1.0f - held_) * kRelease);

        // The lowest held gain over the last kWindow frames: drop the minima it undercuts and
        // the one that left the window.
        while (minCount_ > 0 && minValue_[size_t((minHead_ + minCount_ - 1) % kWindow)] >= held_) --minCount_;
        const size_t tail = size_t((minHead_ + minCount_) % kWindow);
        minValue_[tail] = held_;
        minAt_[tail] = n_;
        ++minCount_;
        if (minAt_[size_t(minHead_)] <= n_ - kWindow) {
            minHead_ = (minHead_ + 1) % kWindow;
            --minCount_;
        }
        const float lowest = minValue_[size_t(minHead_)];

        // Averaging the window's minima ramps the gain down over the look-ahead; each of them
        // is at most the gain the frame leaving the delay wants, so their mean is too.
        const size_t slot = size_t(n_ % kWindow);
        rampSum_ += double(lowest) - double(ramp_[slot]);
        ramp_[slot] = lowest;
        gain_ = std::clamp(float(rampSum_ / kWindow), 0.0f, 1.0f);

        const size_t at = 2 * size_t(n_ % kLookAhead);  // the frame from kLookAhead ago
        const float outL = delay_[at], outR = delay_[at + 1];
        delay_[at] = l;
        delay_[at + 1] = r;
        // The clamp only catches rounding: the gain already keeps the frame under the ceiling.
        lr[2 * i] = std::clamp(outL * gain_, -kCeiling, kCeiling);
        lr[2 * i + 1] = std::clamp(outR * gain_, -kCeiling, kCeiling);
        ++n_;
    }
}

}  // namespace skid
