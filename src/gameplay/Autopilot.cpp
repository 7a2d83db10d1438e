#include "gameplay/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "content/world/CourseHint.h"
#include "gameplay/Playarea.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"

namespace skid {

SKID_REGISTER_COMPONENT(Autopilot)

bool Autopilot::enabled = false;
Handle<Autopilot> Autopilot::instance;

namespace {

constexpr float kStep = 1.0f;  // metres between path samples

Vec2 flat(Vec3 v) {
    return {v.x, v.z};
}
float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
float length(Vec2 a) {
    return std::sqrt(dot(a, a));
}
Vec2 unit(Vec2 a) {
    float l = length(a);
    return l > 1e-6f ? a * (1 / l) : Vec2{0, 1};
}
Vec2 rotate(Vec2 a, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}

struct RawPoint {
    Vec2 p;
    bool drift = false;
    int gate = -1;
    float cap = 0;  // the course's speed limit from here to the next point (0: none)
};

float capOf(const SceneObject& o) {
    const CourseHint* h = o.getComponent<CourseHint>();
    return h ? h->speed : 0;
}

}  // namespace

void Autopilot::ensure(Engine& e) {
    if (!enabled || instance) return;
    e.createObject("Autopilot")->addComponent<Autopilot>();
}

void Autopilot::awake() {
    instance = this;
}

void Autopilot::describe(TypeBuilder<Autopilot>& t) {
    t.staticField("enabled", &Autopilot::enabled);
    t.field("nextGate", [](const Autopilot& a) { return FieldValue::ofNumber(a.nextGate_); });
    t.field("targetSpeed", [](const Autopilot& a) { return FieldValue::ofNumber(a.targetSpeed_); });
    t.field("recoveries", [](const Autopilot& a) { return FieldValue::ofNumber(a.recoveries_); });
    t.field("resets", [](const Autopilot& a) { return FieldValue::ofNumber(a.resets_); });
    t.field("drifts", [](const Autopilot& a) { return FieldValue::ofNumber(a.drifts_); });
    t.instance(&Autopilot::instance);
}

VehicleController* Autopilot::car() {
    SceneObject* p = player_.get();
    if (!p || p->destroying()) {
        p = engine().find("Player");
        player_ = p;
    }
    return p ? p->getComponent<VehicleController>() : nullptr;
}

void Autopilot::release() {
    if (!overriding_) return;
    overriding_ = false;
    if (VehicleController* vc = car()) vc->clearInputOverride();
}

void Autopilot::onDisable() {
    release();
}

void Autopilot::onDestroy() {
    release();
}

bool Autopilot::findCourse() {
    SceneObject* g = gate_.get();
    if (g && g->activeInHierarchy() && !g->destroying() && rescan_ > 0) return course_.get() != nullptr;
    rescan_ = 0.25f;
    // The gate to pass next is the one shown; with several shown, the nearest.
    SceneObject* best = nullptr;
    float bestDist = 0;
    Vec3 from = player_ ? player_->transform().position() : Vec3{};
    for (SceneObject* o : engine().findWithTag("checkpoints")) {
        if (!o->parent()) continue;
        float d = (o->transform().position() - from).length();
        if (!best || d < bestDist) best = o, bestDist = d;
    }
    gate_ = best;
    if (!best) {
        course_ = nullptr;
        nextGate_ = -1;
        return false;
    }
    SceneObject* set = best->parent();
    int index = 0;
    for (const auto& ch : set->children()) {
        if (ch.get() == best) break;
        ++index;
    }
    bool replan = course_.get() != set || index < nextGate_ || path_.empty();
    course_ = set;
    nextGate_ = index;
    if (replan) path_.clear();
    return true;
}

void Autopilot::plan(const VehicleController& vc) {
    path_.clear();
    at_ = 0;
    lastDriftMark_ = -1;
    SceneObject* set = course_.get();
    if (!set) return;

    // The course as points: the car, then each gate's hints and the gate, from the next gate on.
    std::vector<RawPoint> raw{{flat(vc.transform().position()), false, -1}};
    int index = 0;
    SceneObject* last = nullptr;
    for (const auto& gate : set->children()) {
        if (index++ < nextGate_ || gate->destroying()) continue;
        // Back for a missed gate: its hints lie behind, so straight to the gate itself.
        if (index - 1 != missedGate_)
            for (const auto& hint : gate->children())
                if (hint->tag == "RacingLine" || hint->tag == "DriftTurn")
                    raw.push_back(
                        {flat(hint->transform().position()), hint->tag == "DriftTurn", -1, capOf(*hint)});
        raw.push_back({flat(gate->transform().position()), false, index - 1, capOf(*gate)});
        last = gate.get();
    }
    if (!last) return;
    // Run on through the last gate (at its limit, if it has one).
    raw.push_back(
        {flat(last->transform().position()) + unit(flat(last->transform().forward())) * 40, false, -1, 0});
    std::vector<RawPoint> pts;
    for (const RawPoint& r : raw) {
        if (!pts.empty() && length(r.p - pts.back().p) < 1.5f) {
            RawPoint& b = pts.back();
            if (r.gate >= 0) b.gate = r.gate;
            b.drift = b.drift || r.drift;
            if (r.cap > 0) b.cap = b.cap > 0 ? std::min(b.cap, r.cap) : r.cap;
            continue;
        }
        pts.push_back(r);
    }
    if (pts.size() < 2) return;

    // Round each corner with an arc that passes within cornerDeviation of the point and fits
    // its two legs; sample straights and arcs every kStep metres.
    size_t n = pts.size();
    std::vector<float> radius(n, 0), tangent(n, 0);
    for (size_t i = 1; i + 1 < n; ++i) {
        Vec2 din = unit(pts[i].p - pts[i - 1].p), dout = unit(pts[i + 1].p - pts[i].p);
        float theta = std::acos(std::clamp(dot(din, dout), -1.0f, 1.0f));
        if (theta < 0.01f) continue;
        float half = theta / 2;
        float r = std::min(400.0f, cornerDeviation / std::max(1e-4f, 1 / std::cos(half) - 1));
        float t = r * std::tan(half);
        float room = 0.45f * std::min(length(pts[i].p - pts[i - 1].p), length(pts[i + 1].p - pts[i].p));
        if (t > room) {
            t = room;
            r = t / std::tan(half);
        }
        radius[i] = r;
        tangent[i] = t;
    }
    auto push = [&](Vec2 p, float curvature, int mark, float cap) {
        Sample s;
        s.p = p;
        s.limit = curvature > 1e-5f ? std::min(topSpeed, std::sqrt(lateralGrip / curvature)) : topSpeed;
        if (cap > 0) s.limit = std::min(s.limit, cap);
        s.driftMark = mark;
        path_.push_back(s);
    };
    Vec2 cursor = pts[0].p;
    for (size_t i = 1; i < n; ++i) {
        Vec2 din = unit(pts[i].p - pts[i - 1].p);
        Vec2 arcStart = pts[i].p - din * tangent[i];
        int mark = pts[i].drift ? int(i) : -1;
        // A point's limit holds on the leg after it; the corner at the next point takes the
        // lower of the two.
        float legCap = pts[i - 1].cap;
        float cornerCap = legCap > 0 && pts[i].cap > 0 ? std::min(legCap, pts[i].cap) : legCap + pts[i].cap;
        float straight = length(arcStart - cursor);
        int steps = int(straight / kStep);
        for (int s = 0; s < steps; ++s) {
            float left = straight - float(s) * kStep;
            // The approach to a marked turn is part of the mark (the flick starts there).
            push(cursor + din * (float(s) * kStep), 0, left < 8 ? mark : -1, legCap);
        }
        cursor = arcStart;
        if (radius[i] > 0 && i + 1 < n) {
            Vec2 dout = unit(pts[i + 1].p - pts[i].p);
            Vec2 nrm{-din.y, din.x};
            if (dot(nrm, dout) < 0) nrm = nrm * -1;
            Vec2 centre = arcStart + nrm * radius[i];
            Vec2 from = arcStart - centre;
            float theta = std::acos(std::clamp(dot(din, dout), -1.0f, 1.0f));
            float sign = cross(from, (pts[i].p + dout * tangent[i]) - centre) >= 0 ? 1.0f : -1.0f;
            int steps2 = std::max(1, int(radius[i] * theta / kStep));
            for (int s = 0; s < steps2; ++s) {
                push(centre + rotate(from, sign * theta * float(s) / float(steps2)), 1 / radius[i], mark,
                     cornerCap);
            }
            cursor = pts[i].p + dout * tangent[i];
        }
    }
    push(cursor, 0, -1, pts[n - 1].cap > 0 ? pts[n - 1].cap : pts[n - 2].cap);
    // Marked turns are taken at the sliding speed.
    for (Sample& s : path_)
        if (s.driftMark >= 0) s.limit = std::min(s.limit, driftEntrySpeed);
    // Braking planned back from every slow part.
    path_.back().speed = path_.back().limit;
    for (size_t i = path_.size() - 1; i-- > 0;)
        path_[i].speed = std::min(path_[i].limit,
                                  std::sqrt(path_[i + 1].speed * path_[i + 1].speed + 2 * braking * kStep));
}

bool Autopilot::missedNextGate(Vec2 at) {
    SceneObject* g = gate_.get();
    if (!g || nextGate_ == missedGate_) return false;
    Vec2 forward = unit(flat(g->transform().forward()));
    Vec2 rel = at - flat(g->transform().position());
    float along = dot(rel, forward);
    bool crossed = watched_.get() == g && watchedAlong_ < 0 && along >= 0;
    watched_ = g;
    watchedAlong_ = along;
    // Beside the gate, not far along its line: a gate just missed, not one on another road.
    return crossed && std::fabs(cross(forward, rel)) < 14;
}

int Autopilot::progress(Vec2 at) {
    int n = int(path_.size());
    int lo = std::max(0, at_ - 4), hi = std::min(n - 1, at_ + 60);
    int best = at_;
    float bestD = 1e30f;
    for (int i = lo; i <= hi; ++i) {
        float d = length(path_[size_t(i)].p - at);
        if (d < bestD) bestD = d, best = i;
    }
    offset_ = bestD;
    return best;
}

// The mission and free-roam popups are closed with their own button, through the UI, after
// the second a player takes to read them.
bool Autopilot::closePopup(float dt) {
    Playarea* hud = Playarea::instance.get();
    SceneObject* popup = nullptr;
    if (hud)
        for (SceneObject* o : {hud->freeroamdesc_obj.get(), hud->missiondesc_obj.get()})
            if (o && o->activeInHierarchy()) popup = o;
    if (!popup) {
        popupTime_ = 0;
        return false;
    }
    popupTime_ += dt;
    if (popupTime_ < 1.0f) return true;
    popupTime_ = 0;
    if (Button* b = popup->getComponentInChildren<Button>()) UiSystem::pressButton(engine(), *b->object());
    return true;
}

void Autopilot::update() {
    if (!enabled) {
        release();
        return;
    }
    VehicleController* vc = car();
    if (!vc) return;
    // Popups are read in real time: the destruction event's waits with the game paused.
    if (closePopup(float(engine().time().unscaledDeltaTime))) return;
    const float dt = float(engine().time().deltaTime);
    if (dt <= 0) return;
    // A held car (under a popup, a result, a return to the save point) is not stuck.
    if (vc->kinematic()) {
        stuckTime_ = 0;
        upsideTime_ = 0;
        return;
    }
    rescan_ -= dt;
    DriverInput in;
    if (!findCourse()) {
        // Nothing to follow: come to a stop and wait.
        in.brake = vc->forwardSpeed() > 1.0f ? 1.0f : 0.0f;
        vc->setInputOverride(in);
        overriding_ = true;
        targetSpeed_ = 0;
        return;
    }
    const Transform& tr = vc->transform();
    Vec2 pos = flat(tr.position());
    if (missedNextGate(pos)) {
        missedGate_ = nextGate_;
        path_.clear();
    }
    if (path_.empty()) plan(*vc);
    if (path_.empty()) return;

    at_ = progress(pos);
    if (offset_ > 40) {  // put back far from the line (a reset to a save point): plan afresh
        plan(*vc);
        at_ = progress(pos);
    }
    const float v = vc->forwardSpeed();
    const float speed = std::fabs(v);
    int n = int(path_.size());

    // Pure pursuit: a point ahead on the path, further at speed.
    float look = std::clamp(4.0f + 0.42f * speed, 5.0f, 26.0f);
    int target = std::min(n - 1, at_ + int(look / kStep));
    Vec2 fwd = unit(flat(tr.forward())), right{fwd.y, -fwd.x};
    Vec2 d = path_[size_t(target)].p - pos;
    float lx = dot(d, right), lz = dot(d, fwd);
    float alpha = std::atan2(lx, lz);
    float dist = std::max(2.0f, length(d));
    float delta = degrees(std::atan2(2 * wheelbase * std::sin(alpha), dist));
    const HandlingPreset& preset = VehicleSettings::preset();
    float kmh = speed * 3.6f;
    float lock = lerp(vc->params.maxSteer * preset.steer, vc->params.highSpeedSteer * preset.highSpeedSteer,
                      std::clamp(kmh / std::max(1.0f, vc->params.steerFadeSpeed), 0.0f, 1.0f));
    float steer = std::clamp(delta / std::max(1.0f, lock), -1.0f, 1.0f);

    // Speed: the plan a little ahead of the car (it takes a moment to react).
    int lead = std::min(n - 1, at_ + 2 + int(speed * 0.3f));
    float want = path_[size_t(at_)].speed;
    for (int i = at_; i <= lead; ++i) want = std::min(want, path_[size_t(i)].speed);
    // Facing away from the path: turn round slowly first.
    if (std::fabs(alpha) > 1.6f) want = std::min(want, 6.0f);
    // Wandering off the line (a hillside pushing a fast car wide): slower, to steer back.
    if (offset_ > 2.5f)
        want = std::min(want, topSpeed * std::clamp(1.0f - (offset_ - 2.5f) / 10.0f, 0.4f, 1.0f));
    targetSpeed_ = want;
    float err = want - v;
    if (err > 0.3f) {
        in.throttle = std::clamp(0.35f + 0.3f * err, 0.0f, 1.0f);
    } else if (err < -0.8f && v > 2.0f) {
        in.brake = std::clamp(-err * 0.22f, 0.15f, 1.0f);  // (below 2 m/s the pedal would reverse)
    } else {
        in.throttle = 0.2f;
    }
    in.steer = steer;

    // A marked turn: flick the handbrake at its entry, then drive out of the slide.
    int mark = path_[size_t(at_)].driftMark;
    if (mark >= 0 && mark != lastDriftMark_ && speed > 9.0f) {
        lastDriftMark_ = mark;
        flickTime_ = 0.5f;
        slideTime_ = 2.0f;
        ++drifts_;
    }
    slideTime_ = std::max(0.0f, slideTime_ - dt);
    // Elsewhere, like a careful driver: ease off while the driven wheels spin or the tail
    // steps out (a strong rear-driven car would spin itself round otherwise).
    if (slideTime_ <= 0 && mark < 0 && in.throttle > 0) {
        const DriveType drive = vc->params.drive;
        float front = std::max(vc->wheelSlip(VehicleController::FrontLeft),
                               vc->wheelSlip(VehicleController::FrontRight));
        float rear =
            std::max(vc->wheelSlip(VehicleController::RearLeft), vc->wheelSlip(VehicleController::RearRight));
        float spin = drive == DriveType::Front  ? front
                     : drive == DriveType::Rear ? rear
                                                : std::max(front, rear);
        if (spin > 0.35f) in.throttle *= std::clamp(1.0f - (spin - 0.35f) * 2.0f, 0.2f, 1.0f);
        if (std::fabs(vc->slipAngle()) > 12.0f) in.throttle = std::min(in.throttle, 0.35f);
    }
    // A slide it did not ask for (a kink taken flat out in a strong car): catch it, steering
    // into it with the power off at the pushed wheels, before the car comes round.
    if (slideTime_ <= 0 && mark < 0 && std::fabs(vc->slipAngle()) > 15.0f && speed > 12.0f) {
        in.steer = std::clamp(vc->slipAngle() / 25.0f, -1.0f, 1.0f);
        if (vc->params.drive != DriveType::Front) in.throttle = 0;
    }
    // In the slide after a flick, a strong car's tail keeps coming round under power: past
    // the angle a drift is held at, off the throttle and steer into the slide, or it spins.
    if (slideTime_ > 0 && flickTime_ <= 0) {
        float slip = vc->slipAngle();
        if (std::fabs(slip) > 35.0f) {
            in.throttle *= std::clamp(1.0f - (std::fabs(slip) - 35.0f) / 15.0f, 0.0f, 1.0f);
            in.steer = std::clamp(slip / 30.0f, -1.0f, 1.0f);
        }
    }
    if (flickTime_ > 0) {
        flickTime_ -= dt;
        if (std::fabs(vc->slipAngle()) > 30.0f) flickTime_ = 0;
        in.handbrake = true;
        in.throttle = 0;
        in.brake = 0;
        in.steer = std::clamp(steer * 1.4f, -1.0f, 1.0f);
    }

    // Stuck against something: back out, turning the nose towards the path; after a few tries
    // in one place, the vehicle's reset.
    if (reverseTime_ > 0) {
        reverseTime_ -= dt;
        in = DriverInput{};
        in.brake = 1;
        in.steer = -steer;
    } else if ((in.throttle > 0.3f || want > 3) && speed < 0.8f && vc->wheelsOnGround() > 0) {
        stuckTime_ += dt;
        if (stuckTime_ > 1.2f) {
            stuckTime_ = 0;
            reversesHere_ = std::abs(at_ - reverseAt_) < 6 ? reversesHere_ + 1 : 1;
            reverseAt_ = at_;
            if (reversesHere_ >= 3) {
                // Backing out has not freed it: the reset key, back onto the road.
                vc->driverReset();
                ++resets_;
                reversesHere_ = 0;
            } else {
                reverseTime_ = 1.4f;
                ++recoveries_;
            }
        }
    } else {
        stuckTime_ = 0;
    }
    if (vc->overturned()) {
        upsideTime_ += dt;
        if (upsideTime_ > 1.5f) {
            vc->resetUpright();
            ++resets_;
            upsideTime_ = 0;
        }
    } else {
        upsideTime_ = 0;
    }
    vc->setInputOverride(in);
    overriding_ = true;
}

}  // namespace skid
