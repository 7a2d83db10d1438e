/*
 * Turns a car's motion into particles. Once a frame update() reads the gear and the wheel
 * contacts, emits dust or smoke per wheel and calls exhaustPuff() when the gear changes;
 * onCollisionEnter() turns a hit's impulse into a change of speed for throwSparks(). These paths
 * end in emitPuff(), which varies a look at random and hands the particle to a system. awake() has
 * to find the controller first, since the wheel and exhaust effects read it.
 */
#include "platform/vehicle/VehicleEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/VehicleController.h"

namespace skid {

SKID_REGISTER_COMPONENT(VehicleEffects)

namespace {
constexpr int kMaxPerWheelFrame = 6;  // a long frame must not dump a cloud at once
}

void VehicleEffects::awake() {
    car_ = object()->getComponent<VehicleController>();
}

float VehicleEffects::random01() {
    return dice_.unit();
}

Vec3 VehicleEffects::jitter(float amount) {
    return Vec3{random01() - 0.5f, random01() - 0.5f, random01() - 0.5f} * (2 * amount);
}

bool VehicleEffects::looseGround(std::string_view surface) const {
    if (surface.empty()) return false;
    return std::find(config.dustTags.begin(), config.dustTags.end(), surface) != config.dustTags.end();
}

void VehicleEffects::emitPuff(ParticleSystem& into, const ParticleLook& look, Vec3 at, Vec3 velocity) {
    ParticleSpawn s;
    s.position = at;
    s.velocity = velocity + jitter(look.spread);
    s.color = look.color;
    float vary = 0.8f + 0.4f * random01();
    s.size = look.size * vary;
    s.endSize = look.endSize * vary;
    s.life = look.life * (0.75f + 0.5f * random01());
    s.gravity = look.gravity;
    s.drag = look.drag;
    into.emit(s);
}

void VehicleEffects::update() {
    VehicleController* car = car_.get();
    ParticleSystem* ps = puffs.get();
    const float dt = float(engine().time().deltaTime);
    if (!car || !(dt > 0)) return;
    const int gear = car->gear();
    // Zero means no gear seen yet, so the first update makes no puff. This runs before the checks
    // below to keep lastGear_ current while the car is frozen; otherwise a late puff could follow
    // its release.
    if (lastGear_ != 0 && gear != lastGear_) exhaustPuff();
    lastGear_ = gear;
    Rigidbody* body = car->body();
    if (!ps || !body || car->kinematic()) return;

    const Vec3 up = transform().up();
    for (int i = 0; i < 4; ++i) {
        VehicleController::WheelContact wc = car->wheelContact(i);
        if (!wc.contact) {
            carry_[i] = 0;
            continue;
        }
        float slip = car->wheelSlip(i);
        Vec3 pv = body->pointVelocity(wc.point);
        const bool loose = looseGround(wc.surface);
        const ParticleLook* look = nullptr;
        float rate = 0, rise = 0;
        if (loose) {
            look = &config.dust;
            // Slip and travel add up: at the default rates a wheel rolling at 10 m/s without slip
            // raises 10 puffs a second, and one sliding freely at that speed 30.
            rate = config.dustRate * slip + config.dustPerMetre * pv.length();
            rise = config.dustRise;
        } else if (slip >= config.smokeSlip) {
            look = &config.smoke;
            // With the defaults a slip of 0.675 is halfway from 0.35 to 1, so k is 0.5 and the
            // rate 30 * 0.65 = 19.5 puffs a second. The floor of 0.01 keeps the divisor above zero
            // when smokeSlip is 1.
            float k = (slip - config.smokeSlip) / std::max(0.01f, 1.0f - config.smokeSlip);
            rate = config.smokeRate * (0.3f + 0.7f * std::clamp(k, 0.0f, 1.0f));
            rise = config.smokeRise;
        }
        if (!look || rate <= 0) {
            carry_[i] = 0;
            continue;
        }
        // Fractions carry over: at 30 puffs a second and 60 frames a second a wheel owes half a
        // puff a frame and emits one every second frame. What exceeds the cap is dropped, not
        // postponed.
        carry_[i] = std::min(carry_[i] + rate * dt, float(kMaxPerWheelFrame));
        int n = int(carry_[i]);
        carry_[i] -= float(n);
        (loose ? dustPuffs_ : smokePuffs_) += n;
        for (int k = 0; k < n; ++k) {
            // Spread along the ground the wheel covered this frame, lifted by the puff's size.
            Vec3 at = wc.point - pv * (dt * random01()) + wc.normal * (look->size * 0.35f);
            emitPuff(*ps, *look, at, pv * look->carry + up * rise);
        }
    }
}

void VehicleEffects::exhaustPuff() {
    VehicleController* car = car_.get();
    ParticleSystem* ps = puffs.get();
    if (!car || !ps || car->kinematic()) return;
    SceneObject* rl = car->RearLeftWheel.get();
    SceneObject* rr = car->RearRightWheel.get();
    if (!rl || !rr) return;
    // Averaging local positions gives a point in the car's frame only if the wheels are direct
    // children of this object.
    Vec3 axle = (rl->transform().localPosition + rr->transform().localPosition) * 0.5f;
    const Transform& t = transform();
    Vec3 at = t.transformPoint(axle + config.exhaustOffset);
    Vec3 out = t.transformDirection({0, 0.15f, -1}).normalized() * config.exhaustSpeed;
    Vec3 carVelocity = car->body() ? car->body()->velocity() : Vec3{};
    for (int k = 0; k < config.exhaustPuffs; ++k)
        emitPuff(*ps, config.exhaust, at,
                 carVelocity * config.exhaust.carry + out * (0.6f + 0.4f * random01()));
    ++exhaustPuffs_;
}

int VehicleEffects::throwSparks(Vec3 point, Vec3 normal, float deltaV) {
    if (deltaV > hardestHit_) hardestHit_ = deltaV;
    ParticleSystem* ps = sparks.get();
    if (!ps || !(deltaV >= config.sparkImpact)) return 0;
    // A hit right at the threshold throws 4 sparks; by default a 6 m/s hit throws 2 * 4 + 4 = 12,
    // and the cap of 40 is reached at 13 m/s.
    int n = std::clamp(int((deltaV - config.sparkImpact) * config.sparksPerMs) + 4, 0, config.maxSparks);
    Vec3 along = normal.normalized();
    if (along.length() < 0.5f) along = Vec3::up();
    // They skid along the surface the way the car scrapes it, never into it.
    Vec3 carVelocity = car_ && car_->body() ? car_->body()->velocity() : Vec3{};
    Vec3 scrape = carVelocity - along * carVelocity.dot(along);
    for (int k = 0; k < n; ++k) {
        Vec3 out = along * (0.3f + random01()) + Vec3::up() * (0.3f * random01()) + jitter(0.9f);
        // Raises the part along the normal to 0.1 and leaves the sideways part alone: from -0.4 it
        // gains 0.5.
        if (out.dot(along) < 0.1f) out = out - along * (out.dot(along) - 0.1f);
        Vec3 v = out * config.sparkSpeed + scrape * config.sparks.carry;
        emitPuff(*ps, config.sparks, point, v);
    }
    sparksThrown_ += n;
    return n;
}

void VehicleEffects::onCollisionEnter(const Collision& c) {
    VehicleController* car = car_.get();
    if (!car || !car->body()) return;
    // Impulse over mass is the change of speed: 6500 N s on 1300 kg gives 5 m/s. The floor of 1 kg
    // keeps the divisor above zero.
    throwSparks(c.point, c.normal, c.impulse / std::max(1.0f, car->body()->mass()));
}

void VehicleEffects::describe(TypeBuilder<VehicleEffects>& t) {
    t.field("smokePuffs", &VehicleEffects::smokePuffs_);
    t.field("dustPuffs", &VehicleEffects::dustPuffs_);
    t.field("sparksThrown", &VehicleEffects::sparksThrown_);
    t.field("exhaustPuffs", &VehicleEffects::exhaustPuffs_);
    t.field("hardestHit", &VehicleEffects::hardestHit_);
}

}  // namespace skid
