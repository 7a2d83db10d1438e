/*
 * Collects key and touch events as they arrive and turns them into one consistent picture per
 * frame. Key edges gather in the next-sets and touch events in a queue, while held keys and axes
 * change at once. beginFrame then swaps the edge sets in, replays the queue in arrival order over
 * the touch list, and works out each finger's movement.
 */
#include "platform/core/Input.h"

#include <algorithm>

namespace skid {

void Input::keyDown(const std::string& k) {
    // A repeated down for a held key inserts nothing, so it makes no second press edge.
    if (held_.insert(k).second) nextPressed_.insert(k);
}

void Input::keyUp(const std::string& k) {
    if (held_.erase(k)) nextReleased_.insert(k);
}

void Input::touchBegin(int finger, Vec2 p) {
    pending_.push_back({finger, p, TouchPhase::Began});
}
void Input::touchMove(int finger, Vec2 p) {
    pending_.push_back({finger, p, TouchPhase::Moved});
}
void Input::touchEnd(int finger, Vec2 p) {
    pending_.push_back({finger, p, TouchPhase::Ended});
}
void Input::touchCancel(int finger) {
    pending_.push_back({finger, {}, TouchPhase::Canceled});
}

void Input::setAxis(const std::string& a, float v) {
    axes_[a] = v;
}

float Input::axis(const std::string& a) const {
    auto it = axes_.find(a);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::beginFrame() {
    // Most frames press and release nothing; clearing an empty set still sweeps its buckets.
    if (!pressed_.empty() || !nextPressed_.empty()) {
        // The swap publishes the new edges and the clear drops last frame's, so an edge lasts one
        // frame.
        pressed_.swap(nextPressed_);
        nextPressed_.clear();
    }
    if (!released_.empty() || !nextReleased_.empty()) {
        released_.swap(nextReleased_);
        nextReleased_.clear();
    }

    // Touches that ended last frame are gone now.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;

    for (const Pending& e : pending_) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == e.finger; });
        if (e.phase == TouchPhase::Began) {
            if (it == touches_.end()) {
                touches_.push_back({e.finger, e.position, {}, TouchPhase::Began});
            } else {
                it->position = e.position;
                // A second Began for a listed finger restarts its entry, which keeps finger ids
                // unique.
                it->phase = TouchPhase::Began;
            }
            fingers_[e.finger] = lastFrame_[e.finger] = e.position;
            continue;
        }
        if (it == touches_.end()) continue;  // movement of a finger we never saw go down
        if (e.phase == TouchPhase::Canceled) {
            it->phase = TouchPhase::Canceled;
            continue;
        }
        it->position = e.position;
        fingers_[e.finger] = e.position;
        // A finger that went down this frame keeps Began; its movement shows from the next frame.
        if (it->phase != TouchPhase::Began) it->phase = e.phase;
        // Ended overrides even Began: a tap that starts and finishes between two frames shows up
        // once, as Ended.
        if (e.phase == TouchPhase::Ended) it->phase = TouchPhase::Ended;
    }
    pending_.clear();
    for (Touch& t : touches_) {
        // Movement is net per frame: from x 10, queued moves to 14 and then 20 give a delta of 10.
        Vec2 last = lastFrame_.count(t.fingerId) ? lastFrame_[t.fingerId] : t.position;
        t.deltaPosition = t.phase == TouchPhase::Began ? Vec2{} : t.position - last;
        lastFrame_[t.fingerId] = t.position;
        if (t.phase == TouchPhase::Moved && t.deltaPosition == Vec2{}) t.phase = TouchPhase::Stationary;
    }
    for (auto it = lastFrame_.begin(); it != lastFrame_.end();) {
        bool live = std::any_of(touches_.begin(), touches_.end(),
                                [&](const Touch& t) { return t.fingerId == it->first; });
        it = live ? std::next(it) : lastFrame_.erase(it);
    }
}

}  // namespace skid
