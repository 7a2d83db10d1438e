#include "platform/tween/TweenState.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameTime.h"
#include "platform/core/SceneObject.h"

namespace skid {
namespace {

constexpr double kEps = GameTime::kEpsilon;

float component(Vec3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
void setComponent(Vec3& v, int axis, float value) {
    (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value;
}

// Lands exactly on the ends, so a finished tween leaves its target bit for bit.
float mix(float a, float b, double f) {
    return f == 0 ? a : (f == 1 ? b : float(a + (b - a) * f));
}
Vec3 mix(Vec3 a, Vec3 b, double f) {
    return {mix(a.x, b.x, f), mix(a.y, b.y, f), mix(a.z, b.z, f)};
}

// The signed turn from `from` to `to` the short way round, in -180..180.
float shortestTurn(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

TweenState::TweenState(TweenId id_, TweenKind kind_, SceneObject& object, uint64_t frame)
    : id(id_), kind(kind_), object_(&object), createdFrame_(frame) {}

Vec3 TweenState::readVector() const {
    const Transform& t = object_->transform();
    switch (kind) {
        case TweenKind::Move:
            return space == Space::Local ? t.localPosition : t.position();
        case TweenKind::Rotate:
            return space == Space::Local ? t.localEulerAngles() : t.eulerAngles();
        default:
            return t.localScale;  // scale is always the object's own
    }
}

void TweenState::writeVector(Vec3 v) {
    Transform& t = object_->transform();
    if (kind == TweenKind::Rotate) {
        // The undriven angles hold their start values: reading Euler angles back from the
        // rotation each frame could flip them to an equivalent triple.
        if (space == Space::Local)
            t.setLocalEulerAngles(v);
        else
            t.setEulerAngles(v);
        return;
    }
    Vec3 now = readVector();
    for (int a = 0; a < 3; ++a)
        if (hasAxis(axes, a)) setComponent(now, a, component(v, a));
    if (kind == TweenKind::Move && space == Space::World)
        t.setPosition(now);
    else if (kind == TweenKind::Move)
        t.localPosition = now;
    else
        t.localScale = now;
}

void TweenState::arrive() {
    if (arrived_) return;
    arrived_ = true;
    if (kind == TweenKind::Scale && mode == TweenMode::From && object_) writeVector(target);
}

bool TweenState::tick(double dt) {
    clock_ += dt;
    return clock_ + kEps >= delay;
}

void TweenState::begin() {
    begun_ = true;
    switch (kind) {
        case TweenKind::Value:
            return;
        case TweenKind::Alpha:
            alpha_.capture(*object_, includeChildren);
            return;
        default:
            break;
    }
    start_ = end_ = readVector();
    for (int a = 0; a < 3; ++a) {
        if (!hasAxis(axes, a)) continue;
        const float now = component(start_, a), goal = component(target, a);
        switch (mode) {
            case TweenMode::To:
                setComponent(end_, a, kind == TweenKind::Rotate ? now + shortestTurn(now, goal) : goal);
                break;
            case TweenMode::By:
                setComponent(end_, a, now + goal);
                break;
            case TweenMode::From:
                setComponent(start_, a, goal);
                setComponent(end_, a, component(fromEnd, a));
                break;
        }
    }
}

void TweenState::apply(double fraction) {
    switch (kind) {
        case TweenKind::Value:
            current_ = mix(from, to, fraction);
            break;
        case TweenKind::Alpha:
            alpha_.apply(to, fraction);
            current_ = float(fraction);
            break;
        default:
            writeVector(mix(start_, end_, fraction));
            current_ = float(fraction);
            break;
    }
}

void TweenState::play() {
    if (!live() || !begun_) return;
    const double run = std::max(0.0, clock_ - delay);
    const bool endless = loopType != LoopType::None && loopCount <= 0;
    const double passes = loopType == LoopType::None ? 1.0 : double(std::max(loopCount, 1));

    bool last = false;
    double progress = 1;  // of the pass under way, 0..1, before easing
    bool forward = true;
    if (duration <= kEps) {
        // No time to spend: an endless tween rests at its end, the others finish now.
        last = !endless;
        forward = loopType != LoopType::PingPong || std::fmod(passes - 1, 2.0) == 0;
    } else if (!endless && run + kEps >= passes * duration) {
        last = true;
        forward = loopType != LoopType::PingPong || std::fmod(passes - 1, 2.0) == 0;
    } else {
        const double pass = std::floor((run + kEps) / duration);
        progress = std::clamp((run - pass * duration) / duration, 0.0, 1.0);
        forward = loopType != LoopType::PingPong || std::fmod(pass, 2.0) == 0;
    }
    // The way back of a ping-pong plays the way there in reverse.
    const double fraction = easeValue(ease, forward ? progress : 1 - progress);
    apply(fraction);

    if (last) finished_ = true;  // a callback that asks whether it still runs hears no
    const Value arg = kind == TweenKind::Value ? Value(current_) : Value();
    onUpdate.fire(current_, arg);
    // An update callback that destroyed the object or stopped the tween cancels the completion.
    if (last && !stopped_ && object_) onComplete.fire(current_);
}

}  // namespace skid
