/*
 * Stores a run's inputs run-length coded and finds which input, snapshot or step belongs to a
 * point of it. pushInput and recount keep the step count that stepOfTime and inputAt clamp to.
 * inputAt also moves a cursor, so even reads of a const Recording change shared state.
 */
#include "replay/Recording.h"

#include <algorithm>
#include <cmath>

namespace skid {

uint32_t Recording::stepOfTime(double seconds) const {
    // Written as a negation so that NaN gives step 0 too.
    if (!(seconds > 0)) return 0;
    // A step length kept as a float is not exactly 1/60: round what is within a thousandth of a step.
    double steps = std::floor(seconds / double(stepSeconds) + 1e-3);
    return steps >= double(steps_) ? steps_ : uint32_t(steps);
}

void Recording::pushInput(const StepInput& in) {
    if (!inputs.empty() && inputs.back().input == in && inputs.back().steps < UINT32_MAX)
        ++inputs.back().steps;
    else
        inputs.push_back({1, in});
    ++steps_;
}

StepInput Recording::inputAt(uint32_t step) const {
    if (step >= steps_) return {};
    // A step before the cursor's run restarts the walk at the first run.
    if (cursorRun_ >= inputs.size() || step < cursorFirst_) {
        cursorRun_ = 0;
        cursorFirst_ = 0;
    }
    while (cursorRun_ < inputs.size() && step >= cursorFirst_ + inputs[cursorRun_].steps) {
        cursorFirst_ += inputs[cursorRun_].steps;
        ++cursorRun_;
    }
    return cursorRun_ < inputs.size() ? inputs[cursorRun_].input : StepInput{};
}

int Recording::snapshotAtOrBefore(uint32_t step) const {
    auto it = std::upper_bound(snapshots.begin(), snapshots.end(), step,
                               [](uint32_t s, const CarSnapshot& c) { return s < c.step; });
    return int(it - snapshots.begin()) - 1;
}

void Recording::recount() {
    uint64_t n = 0;
    for (const InputRun& r : inputs) n += r.steps;
    steps_ = uint32_t(std::min<uint64_t>(n, UINT32_MAX));
    cursorRun_ = 0;
    cursorFirst_ = 0;
}

}  // namespace skid
