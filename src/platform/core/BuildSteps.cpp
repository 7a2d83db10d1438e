#include "platform/core/BuildSteps.h"

#include <algorithm>

namespace skid {

void BuildSteps::add(std::string name, float weight, Step fn) {
    Entry e{std::move(name), std::max(0.0, double(weight)), std::move(fn)};
    if (running_) {
        added_.push_back(std::move(e));
        return;
    }
    total_ += e.weight;
    steps_.push_back(std::move(e));
}

bool BuildSteps::runNext() {
    if (done()) return false;
    // The step is moved out: the list may grow while it runs. A step that throws counts as
    // run, and the steps it added are dropped.
    Step fn = std::move(steps_[next_].fn);
    const double weight = steps_[next_].weight;
    ++next_;
    added_.clear();
    running_ = true;
    try {
        if (fn) fn();
    } catch (...) {
        running_ = false;
        added_.clear();
        done_ += weight;
        throw;
    }
    running_ = false;
    if (added_.empty()) {
        done_ += weight;
    } else {
        // The step's own weight goes to the steps it added, in their proportions.
        double sum = 0;
        for (const Entry& e : added_) sum += e.weight;
        for (Entry& e : added_) e.weight = sum > 0 ? weight * e.weight / sum : weight / double(added_.size());
        steps_.insert(steps_.begin() + std::ptrdiff_t(next_), std::make_move_iterator(added_.begin()),
                      std::make_move_iterator(added_.end()));
        added_.clear();
    }
    const float p = progress();
    auto listeners = progress_;  // a listener may add another
    for (auto& listener : listeners) listener(p);
    return true;
}

float BuildSteps::progress() const {
    if (done()) return 1;
    return total_ > 0 ? float(std::clamp(done_ / total_, 0.0, 1.0)) : 0.0f;
}

const std::string& BuildSteps::next() const {
    static const std::string none;
    return done() ? none : steps_[next_].name;
}

void BuildSteps::clear() {
    steps_.clear();
    added_.clear();
    progress_.clear();
    next_ = 0;
    done_ = total_ = 0;
    running_ = false;
}

}  // namespace skid
