#include "platform/vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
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

void VehicleCamera::NextView() {
    VehicleSettings::cameraView =
        CameraView((int(VehicleSettings::cameraView) + 1) % VehicleSettings::kCameraViewCount);
    snap();
    if (onViewChanged) onViewChanged(VehicleSettings::cameraView);
}

void VehicleCamera::placeOnBonnet(VehicleController& car) {
    // Just above the windscreen's foot, looking down the road ahead of the car.
    const Transform& t = car.transform();
    Vec3 f = t.forward();
    Vec3 eye = t.position() + Vec3{0, bonnetHeight, 0} + f * bonnetForward;
    transform().setPosition(eye);
    transform().lookAt(eye + f * 30 + Vec3{0, -0.9f, 0});
    if (Camera* cam = object()->getComponent<Camera>()) cam->fieldOfView = baseFieldOfView + 6;
    placed_ = true;
}

void VehicleCamera::lateUpdate() {
    const Input& in = engine().input();
    if (!this->view && in.actionPressed(action::Camera) && engine().time().timeScale > 0) NextView();
    VehicleController* car = current();
    if (!car) return;
    const CameraView view = this->view.value_or(VehicleSettings::cameraView);
    if (view == CameraView::Bonnet) return placeOnBonnet(*car);
    if (view == CameraView::Orbit) {
        // Turned by the look actions; unscaled, so the player can look round a paused car.
        float turn = in.action(action::LookRight) - in.action(action::LookLeft);
        orbit =
            std::fmod(orbit + turn * orbitSpeed * float(engine().time().unscaledDeltaTime) + 540.0f, 360.0f) -
            180.0f;
    }
    const float distance = view == CameraView::ChaseFar ? farDistance : this->distance;
    const float height = view == CameraView::ChaseFar ? farHeight : this->height;
    const Transform& t = car->transform();
    Vec3 f = t.forward();
    float carHeading = std::atan2(f.x, f.z) * kDeg;
    // Going backwards the camera stays behind the nose rather than spinning round.
    float dt = float(engine().time().deltaTime);
    auto ease = [dt](float rate) { return 1 - std::exp(-dt * rate); };
    if (!placed_) {
        heading_ = carHeading;
    } else if (car->speed() > 3 || std::fabs(angleDelta(heading_, carHeading)) > 100) {
        heading_ += angleDelta(heading_, carHeading) * ease(turnSpeed);
    }
    float speedShare = std::clamp(car->speed() / 200.0f, 0.0f, 1.0f);
    float fov = baseFieldOfView + speedFieldOfView * speedShare;
    // The car's size on screen goes with 1 / (distance * tan(fov / 2)): hold that product.
    float steady = std::tan(baseFieldOfView * 0.5f / kDeg) / std::tan(fov * 0.5f / kDeg);
    float reach = distance * steady * (1 + pullBack * speedShare);
    reach_ = placed_ ? reach_ + (reach - reach_) * ease(followSpeed) : reach;

    // Look ahead along where the car is going, flat on the ground.
    Vec3 ahead;
    if (Rigidbody* rb = car->body()) {
        Vec3 v = rb->velocity();
        v.y = 0;
        float len = v.length();
        if (len > 1) ahead = v * (lookAhead * std::min(len * 3.6f / 100.0f, 1.5f) / len);
    }
    ahead_ = placed_ ? ahead_ + (ahead - ahead_) * ease(followSpeed * 0.6f) : ahead;

    Quat look = Quat::euler(0, heading_ - orbit, 0);
    Vec3 centre = t.position() + Vec3{0, lookHeight, 0};
    // The aim moves ahead along the travel and down the line from the camera through the car,
    // so the car keeps its height on screen, clear of the gauges.
    float aheadLen = ahead_.length();
    Vec3 pivot = centre + ahead_ - Vec3{0, aheadLen * (height - lookHeight) / std::max(1.0f, reach_), 0};
    // Placed from the car, aimed ahead of it: looking ahead never brings the camera closer.
    Vec3 want = centre - look.rotate(Vec3::forward()) * reach_ + Vec3{0, height - lookHeight, 0};
    // A wall between the car and the camera's place: stop in front of it. Only scenery without
    // a body counts; a cone or another car passing behind does not pull the camera in.
    Vec3 toWant = want - centre;
    float span = toWant.length();
    if (span > 0.01f) {
        Vec3 dir = toWant * (1 / span);
        RaycastHit hit;
        if (PhysicsWorld::of(engine()).raycast(centre, dir, hit, span + wallMargin,
                                               PhysicsWorld::kDefaultRaycastLayers, false, car->body()) &&
            !hit.rigidbody)
            want = centre + dir * std::max(0.5f, hit.distance - wallMargin);
    }
    // The camera's place is exact; only the swing (the heading) and the distance are eased,
    // so speed never leaves the car small in the distance.
    transform().setPosition(want);
    transform().lookAt(pivot);
    placed_ = true;
    if (Camera* cam = object()->getComponent<Camera>()) cam->fieldOfView = fov;
}

void VehicleCamera::describe(TypeBuilder<VehicleCamera>& t) {
    t.field("target", [](const VehicleCamera& c) { return fieldOfComponent(c.current()); });
    t.field("orbit", &VehicleCamera::orbit);
    t.op("SetOrbit", &VehicleCamera::SetOrbit);
    t.op("NextView", &VehicleCamera::NextView);
    t.instance(&VehicleCamera::instance);
}

}  // namespace skid
