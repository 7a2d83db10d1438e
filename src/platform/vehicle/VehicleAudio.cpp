/*
 * Drives a car's engine, tyre and impact sounds from the VehicleController on the same object. The
 * start step fills empty source slots and sets the two loops playing; each update then eases load,
 * gear-shift dip and squeal towards the car's state and writes volume and pitch from them.
 * Collisions set and fire the impact sound on their own.
 */
#include "platform/vehicle/VehicleAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"
#include "platform/vehicle/VehicleController.h"

namespace skid {

SKID_REGISTER_COMPONENT(VehicleAudio)

void VehicleAudio::describe(TypeBuilder<VehicleAudio>& t) {
    t.field("engineClip", &VehicleAudio::engineClip);
    t.field("enginePitch", [](const VehicleAudio& a) {
        return FieldValue::ofNumber(a.EngineSound ? a.EngineSound->pitch : 0.0);
    });
    t.field("engineVolume", [](const VehicleAudio& a) {
        return FieldValue::ofNumber(a.EngineSound ? a.EngineSound->volume : 0.0);
    });
    t.field("squealVolume", [](const VehicleAudio& a) {
        return FieldValue::ofNumber(a.SquealSound ? a.SquealSound->volume : 0.0);
    });
}

AudioSource* VehicleAudio::make(const char* name, const std::string& clip, bool loop,
                                const SoundSetting& how) {
    // No clip means no source, so every user of the result has to allow for null.
    if (clip.empty()) return nullptr;
    SceneObject* o = engine().createObject(name, object());
    auto* s = o->addComponent<AudioSource>();
    how.applyTo(*s);
    s->clip = clip;
    s->loop = loop;
    // Silent until an update or a collision sets the volume.
    s->volume = 0;
    return s;
}

void VehicleAudio::start() {
    if (!EngineSound) EngineSound = make("EngineSound", engineClip, true, engineSound);
    if (!SquealSound) SquealSound = make("SquealSound", squealClip, true, squealSound);
    if (!ImpactSound) ImpactSound = make("ImpactSound", impactClip, false, impactSound);
    if (EngineSound) EngineSound->play();
    if (SquealSound) SquealSound->play();
}

void VehicleAudio::onDisable() {
    for (auto* s : {EngineSound.get(), SquealSound.get()})
        if (s) s->stop();
}

void VehicleAudio::update() {
    auto* car = object()->getComponent<VehicleController>();
    if (!car) return;
    const float dt = float(engine().time().deltaTime);
    // The exponential keeps the easing speed the same at any frame rate: at 1/60 s it closes about
    // 18% of the gap.
    const float ease = 1 - std::exp(-dt * 12);

    load_ += (car->throttle() - load_) * ease;
    float dipTarget = car->shifting() ? 1.0f : 0.0f;
    dip_ += (dipTarget - dip_) * (1 - std::exp(-dt * 20));
    if (AudioSource* e = EngineSound.get()) {
        // Restarts the loop after onDisable has stopped it, but not while time is frozen.
        if (!e->isPlaying() && engine().time().timeScale > 0) e->play();
        e->pitch = std::clamp(car->rpm() / std::max(1.0f, cueRpm), 0.3f, 4.0f);
        // A full shift dip takes 45% off the volume.
        e->volume = std::clamp((idleVolume + loadVolume * load_) * (1 - 0.45f * dip_), 0.0f, 1.0f);
    }

    // The worst wheel sets the squeal; slips are not summed.
    float slip = 0;
    for (int w = 0; w < 4; ++w)
        if (car->wheelSkidding(w) || car->wheelSlip(w) > squealFrom) slip = std::max(slip, car->wheelSlip(w));
    // A car nearly at rest does not squeal, however its tyres read.
    float target = car->speed() < 8 ? 0.0f : std::clamp((slip - squealFrom) / (1 - squealFrom), 0.0f, 1.0f);
    // Squeal swells about three times faster than it dies away.
    squeal_ += (target - squeal_) * (1 - std::exp(-dt * (target > squeal_ ? 25.0f : 8.0f)));
    if (AudioSource* s = SquealSound.get()) {
        s->volume = 0.85f * squeal_;
        s->pitch = 0.9f + 0.25f * squeal_ + 0.002f * std::min(car->speed(), 120.0f);
    }
}

void VehicleAudio::onCollisionEnter(const Collision& c) {
    AudioSource* s = ImpactSound.get();
    auto* car = object()->getComponent<VehicleController>();
    if (!s || !car) return;
    // Impulse over mass is the car's change in speed: 6000 on a mass of 1200 gives 5, so the pitch
    // below is 1.2 - 0.2 = 1.0.
    float deltaV = c.impulse / std::max(1.0f, car->params.mass);
    if (deltaV < 0.8f) return;  // resting contacts and scrapes make no knock
    s->volume = std::clamp(deltaV / impactFull, 0.15f, 1.0f);
    s->pitch = std::clamp(1.2f - 0.04f * deltaV, 0.7f, 1.2f);  // harder hits sound heavier
    s->stop();
    s->play();
}

}  // namespace skid
