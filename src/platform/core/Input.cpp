/*
 * Collects raw key, touch and axis events between frames and turns them into one steady picture
 * per frame. Events change the held keys and axes at once, while key edges and touches wait in
 * queues until beginFrame() publishes them. Action queries then combine the bound sources,
 * comparing the current axes with the previous frame's snapshot to find presses. Feeding must
 * therefore stay between frames, or an axis could change halfway through one.
 */
#include "platform/core/Input.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace skid {

void Input::keyDown(const std::string& k) {
    // Only a key not yet held makes an edge, so key repeat gives no second press. A key pressed
    // and let go between two frames still reports both edges, though it no longer reads as held.
    if (held_.insert(k).second) nextPressed_.insert(k);
    nextUsingKeys_ = true;
}

void Input::keyUp(const std::string& k) {
    if (held_.erase(k)) nextReleased_.insert(k);
}

void Input::touchBegin(int finger, Vec2 p) {
    pending_.push_back({finger, p, TouchPhase::Began});
    nextUsingPointer_ = true;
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
    // NaN would pass through clamp unchanged, so it is turned into rest first.
    if (!std::isfinite(v)) v = 0;
    v = std::clamp(v, -1.0f, 1.0f);
    // Compares with the stored value before it is overwritten: going from 0.4 to 0.6 counts as
    // use, while 0.6 to 0.7 or slight stick drift does not.
    if (std::fabs(v) > 0.5f && std::fabs(axis(a)) <= 0.5f) nextUsingKeys_ = true;
    axes_[a] = v;
}

void Input::releaseController() {
    // The names are copied first because keyUp() erases from held_, which would invalidate the
    // loop's iterator. Going through keyUp() also gives each button its release edge.
    std::vector<std::string> pads;
    for (const std::string& k : held_)
        if (k.rfind("pad ", 0) == 0) pads.push_back(k);
    for (const std::string& k : pads) keyUp(k);
    for (auto& [name, v] : axes_) v = 0;
}

std::string Input::keyOf(const ActionSource& s) {
    return s.kind == ActionSource::Kind::Button ? padKey(s.name) : s.name;
}

float Input::sourceValue(const ActionSource& s) const {
    if (s.kind != ActionSource::Kind::Axis) return key(keyOf(s)) ? 1.0f : 0.0f;
    // The sign picks the half of the axis: with sign -1 a stick at -0.8 enters the tuning as 0.8.
    return actions_.tuning(s.name).apply(axis(s.name) * float(s.sign));
}

float Input::action(std::string_view name) const {
    const ActionBinding* a = actions_.find(name);
    if (!a) return 0;
    // The strongest source wins rather than the sum, and starting at 0 drops negative strengths.
    // An unknown action reads 0.
    float v = 0;
    for (const ActionSource& s : a->sources) v = std::max(v, sourceValue(s));
    return v;
}

bool Input::actionAnalog(std::string_view name) const {
    const ActionBinding* a = actions_.find(name);
    if (!a) return false;
    float best = 0;
    bool analog = false;
    for (const ActionSource& s : a->sources) {
        float v = sourceValue(s);
        // The strict comparison leaves a tie with the earlier source, and an action at rest is not
        // analog.
        if (v > best) {
            best = v;
            analog = s.kind == ActionSource::Kind::Axis;
        }
    }
    return analog;
}

bool Input::actionPressed(std::string_view name) const {
    const ActionBinding* a = actions_.find(name);
    if (!a) return false;
    for (const ActionSource& s : a->sources) {
        if (s.kind != ActionSource::Kind::Axis) {
            if (keyPressed(keyOf(s))) return true;
            continue;
        }
        // An axis half counts as pressed when its strength passes half-way.
        auto last = lastAxes_.find(s.name);
        const AxisTuning& t = actions_.tuning(s.name);
        // The old value goes through the same sign and tuning as the new one, so both sides of the
        // threshold are measured alike. An axis with no snapshot counts as having been at rest.
        float before = t.apply(last == lastAxes_.end() ? 0.0f : last->second * float(s.sign));
        if (sourceValue(s) >= 0.5f && before < 0.5f) return true;
    }
    return false;
}

std::optional<ActionSource> Input::sourcePressed() const {
    for (const std::string& k : pressed_) {
        if (k.rfind("pad ", 0) == 0) {
            // Held names carry the prefix "pad ", so "pad start" becomes "pad:start" for the
            // parser. Names the parser rejects are skipped.
            if (auto s = ActionSource::parse("pad:" + k.substr(4))) return s;
        } else if (auto s = ActionSource::parse("key:" + k)) {
            return s;
        }
    }
    for (const auto& [name, v] : axes_) {
        auto last = lastAxes_.find(name);
        float before = last == lastAxes_.end() ? 0.0f : last->second;
        // Works on raw values without tuning: a move from -0.5 to -0.7 gives 0.5 then 0.7 for sign
        // -1, and so reports the "-" half.
        for (int sign : {-1, 1})
            if (v * float(sign) >= 0.6f && before * float(sign) < 0.6f)
                if (auto s = ActionSource::parse("axis:" + name + (sign < 0 ? "-" : "+"))) return s;
    }
    return std::nullopt;
}

float Input::axis(const std::string& a) const {
    auto it = axes_.find(a);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::beginFrame() {
    focusLost_ = std::exchange(nextFocusLost_, false);
    // Keys are applied last, so they win when both were used since the last frame.
    if (nextUsingPointer_) usingKeys_ = false;
    if (nextUsingKeys_) usingKeys_ = true;
    nextUsingKeys_ = nextUsingPointer_ = false;
    // Order matters: the swap hands the previous frame's snapshot to lastAxes_, then frameAxes_
    // takes the new one. An axis going 0, 0.7, 0.7 therefore counts as pressed in the second frame
    // only.
    lastAxes_.swap(frameAxes_);
    frameAxes_ = axes_;
    // Most frames press and release nothing; clearing an empty set still sweeps its buckets.
    if (!pressed_.empty() || !nextPressed_.empty()) {
        // The queued edges become this frame's, and last frame's set is emptied for reuse, so an
        // edge lasts exactly one frame.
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
    // A finger without an event this frame stays Stationary; the events below override this.
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;

    for (const Pending& e : pending_) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == e.finger; });
        if (e.phase == TouchPhase::Began) {
            // A finger id that is still listed is restarted in place, so each id has at most one
            // touch.
            if (it == touches_.end()) {
                touches_.push_back({e.finger, e.position, {}, TouchPhase::Began});
            } else {
                it->position = e.position;
                it->phase = TouchPhase::Began;
            }
            // Resetting lastFrame_ keeps a reused finger id from measuring movement against its
            // former touch.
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
        // Ended overrides even Began, so a tap that starts and finishes between two frames is seen
        // once, as Ended.
        if (e.phase == TouchPhase::Ended) it->phase = TouchPhase::Ended;
    }
    pending_.clear();
    for (Touch& t : touches_) {
        Vec2 last = lastFrame_.count(t.fingerId) ? lastFrame_[t.fingerId] : t.position;
        // Deltas are taken after the whole queue is applied, so several moves in one frame add up
        // to one: 10 to 12 to 15 gives 5.
        t.deltaPosition = t.phase == TouchPhase::Began ? Vec2{} : t.position - last;
        lastFrame_[t.fingerId] = t.position;
        if (t.phase == TouchPhase::Moved && t.deltaPosition == Vec2{}) t.phase = TouchPhase::Stationary;
    }
    // Drops positions of fingers no longer listed; erase() returns the next iterator, which keeps
    // the loop valid.
    for (auto it = lastFrame_.begin(); it != lastFrame_.end();) {
        bool live = std::any_of(touches_.begin(), touches_.end(),
                                [&](const Touch& t) { return t.fingerId == it->first; });
        it = live ? std::next(it) : lastFrame_.erase(it);
    }
}

}  // namespace skid
