#include "platform/vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistry.h"

namespace skid {

SKID_REGISTER_COMPONENT(VehicleCamera)

Handle<VehicleCamera> VehicleCamera::instance;

namespace {
constexpr float kDeg = 180.0f / std::numbers::pi_v<float>;

float angleDelta(float from, float to) {
    float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return d;
}
}  // namespace

void VehicleCamera::setTarget(VehicleController* vehicle) {
    target = vehicle;
    snap();
}

VehicleController* VehicleCamera::current() const {
    if (VehicleController* v = target.get()) return v;
    return VehicleRegistry::activePlayerVehicle();
}

void VehicleCamera::snap() {
    placed_ = false;
}

void VehicleCamera::lateUpdate() {
    VehicleController* car = current();
    if (!car) return;
    const Transform& t = car->transform();
    Vec3 f = t.forward();
    float carHeading = std::atan2(f.x, f.z) * kDeg;
    // Going backwards the camera stays behind the nose rather than spinning round.
    float dt = float(engine().time().deltaTime);
    if (!placed_) {
        heading_ = carHeading;
    } else if (car->speed() > 3 || std::fabs(angleDelta(heading_, carHeading)) > 100) {
        heading_ += angleDelta(heading_, carHeading) * std::min(1.0f, dt * turnSpeed);
    }
    Quat look = Quat::euler(0, heading_ - orbit, 0);
    Vec3 pivot = t.position() + Vec3{0, lookHeight, 0};
    Vec3 want = pivot - look.rotate(Vec3::forward()) * distance + Vec3{0, height - lookHeight, 0};
    Vec3 at = placed_ ? lerp(transform().position(), want, std::min(1.0f, dt * followSpeed)) : want;
    transform().setPosition(at);
    transform().lookAt(pivot);
    placed_ = true;
    if (Camera* cam = object()->getComponent<Camera>())
        cam->fieldOfView = baseFieldOfView + speedFieldOfView * std::clamp(car->speed() / 200.0f, 0.0f, 1.0f);
}

void VehicleCamera::describe(TypeBuilder<VehicleCamera>& t) {
    t.field("target", [](const VehicleCamera& c) { return fieldOfComponent(c.current()); });
    t.field("orbit", &VehicleCamera::orbit);
    t.op("SetOrbit", &VehicleCamera::SetOrbit);
    t.instance(&VehicleCamera::instance);
}

}  // namespace skid
