#pragma once
// A long scene build cut into steps. The scene manager runs them in order, inside the frame
// that loads the scene, so they take no game time; between two steps the window face may
// show a loading frame, whose bar can follow progress(). Each step is weighed by its rough
// cost. A step may add steps: they run right after it, before the ones already waiting, and
// share out its weight, so progress never goes back.
#include <functional>
#include <string>
#include <vector>

namespace skid {

class BuildSteps {
public:
    using Step = std::function<void()>;

    void add(std::string name, float weight, Step fn);
    // Runs the next step; false when none was left.
    bool runNext();
    bool done() const { return next_ >= steps_.size(); }
    // Share of the weight done, 0..1 (1 when there is nothing to do).
    float progress() const;
    // The next step to run (empty when done).
    const std::string& next() const;
    // Called after each step with the progress then.
    void onProgress(std::function<void(float)> fn) { progress_.push_back(std::move(fn)); }
    // Forgets every step and listener.
    void clear();

private:
    struct Entry {
        std::string name;
        double weight;
        Step fn;
    };
    std::vector<Entry> steps_;
    size_t next_ = 0;
    double done_ = 0, total_ = 0;
    bool running_ = false;
    std::vector<Entry> added_;  // by the step that runs now
    std::vector<std::function<void(float)>> progress_;
};

}  // namespace skid
