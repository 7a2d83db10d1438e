#include "platform/vehicle/ReplayCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace skid {

SKID_REGISTER_COMPONENT(ReplayCamera)

namespace {
constexpr float kLookHeight = 0.9f;  // the point looked at, above the car's origin
constexpr size_t kSightChecks = 4;   // the nearest stands tried for one that sees the car
}  // namespace

void ReplayCamera::setMode(ReplayCameraMode m) {
    mode = m;
    point_ = -1;
    if (auto* chase = object()->getComponent<VehicleCamera>()) {
        const bool on = m == ReplayCameraMode::Chase && enabled();
        if (on) {
            chase->view = CameraView::ChaseNear;
            chase->setTarget(target.get());
        }
        chase->setEnabled(on);
    }
}

void ReplayCamera::onDisable() {
    // The driving camera goes back to the player's own view.
    if (auto* chase = object()->getComponent<VehicleCamera>()) {
        chase->view.reset();
        chase->setTarget(nullptr);
        chase->setEnabled(true);
    }
}

int ReplayCamera::pickPoint(const std::vector<Vec3>& points, Vec3 at, int current, float margin) {
    int best = -1;
    float bestDist = 0;
    for (int i = 0; i < int(points.size()); ++i) {
        float d = (points[size_t(i)] - at).length();
        if (best < 0 || d < bestDist) best = i, bestDist = d;
    }
    if (current >= 0 && current < int(points.size()) && best != current &&
        (points[size_t(current)] - at).length() < bestDist + margin)
        return current;
    return best;
}

bool ReplayCamera::sees(Vec3 from, const VehicleController& car) const {
    // Scenery between the stand and the car hides it; other cars and cones do not count.
    Vec3 to = car.transform().position() + Vec3{0, kLookHeight, 0};
    Vec3 d = to - from;
    float len = d.length();
    if (len < 0.5f) return true;
    RaycastHit hit;
    return !PhysicsWorld::of(engine()).raycast(from, d * (1 / len), hit, len - 1.0f,
                                               PhysicsWorld::kDefaultRaycastLayers, false, car.body()) ||
           hit.rigidbody;
}

void ReplayCamera::placeTrackside(const VehicleController& car) {
    Vec3 aim = car.transform().position() + Vec3{0, kLookHeight, 0};
    int pick = pickPoint(points, aim, point_, switchMargin);
    // A stand that has lost sight of the car gives way to the nearest that sees it.
    if (pick >= 0 && !sees(points[size_t(pick)], car)) {
        std::vector<int> order(points.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return (points[size_t(a)] - aim).length() < (points[size_t(b)] - aim).length();
        });
        for (size_t i = 0; i < order.size() && i < kSightChecks; ++i)
            if (sees(points[size_t(order[i])], car)) {
                pick = order[i];
                break;
            }
    }
    point_ = pick;
    if (point_ < 0) return placeOrbit(car);  // a course without points: the orbit still shows the car
    Vec3 eye = points[size_t(point_)];
    transform().setPosition(eye);
    transform().lookAt(aim);
    // Zoom with distance so the car keeps a readable size as it comes and goes.
    float d = std::max(1.0f, (aim - eye).length());
    float fov = 2 * degrees(std::atan(tracksideSpan * 0.5f / d));
    if (Camera* cam = object()->getComponent<Camera>()) cam->fieldOfView = std::clamp(fov, 12.0f, 70.0f);
}

void ReplayCamera::placeOrbit(const VehicleController& car) {
    const Input& in = engine().input();
    // Unscaled time: a paused replay can still be looked round.
    float dt = float(engine().time().unscaledDeltaTime);
    orbitYaw += (in.action(action::LookRight) - in.action(action::LookLeft)) * orbitSpeed * dt;
    orbitPitch -= in.axis("righty") * orbitSpeed * 0.5f * dt;
    for (const Touch& t : in.touches()) {
        auto held = std::find(dragFingers_.begin(), dragFingers_.end(), t.fingerId);
        if (t.phase == TouchPhase::Began) {
            if (held == dragFingers_.end() && UiSystem::raycast(engine(), t.position).empty())
                dragFingers_.push_back(t.fingerId);
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            if (held != dragFingers_.end()) dragFingers_.erase(held);
        } else if (held != dragFingers_.end()) {
            orbitYaw += t.deltaPosition.x * dragSpeed;
            orbitPitch += t.deltaPosition.y * dragSpeed;
        }
    }
    orbitYaw = std::fmod(orbitYaw + 540.0f, 360.0f) - 180.0f;
    orbitPitch = std::clamp(orbitPitch, -5.0f, 80.0f);
    Vec3 centre = car.transform().position() + Vec3{0, kLookHeight, 0};
    Vec3 f = car.transform().forward();
    float heading = degrees(std::atan2(f.x, f.z));
    // Yaw counts round from straight behind the car, so the orbit starts where the chase was.
    Vec3 back = Quat::euler(orbitPitch, heading + orbitYaw, 0).rotate(Vec3{0, 0, -1});
    transform().setPosition(centre + back * orbitDistance);
    transform().lookAt(centre);
    if (Camera* cam = object()->getComponent<Camera>()) cam->fieldOfView = 58;
}

void ReplayCamera::lateUpdate() {
    const VehicleController* car = target.get();
    if (!car) return;
    if (mode == ReplayCameraMode::Trackside)
        placeTrackside(*car);
    else if (mode == ReplayCameraMode::Orbit)
        placeOrbit(*car);
}

void ReplayCamera::describe(TypeBuilder<ReplayCamera>& t) {
    t.field("mode", [](const ReplayCamera& c) {
        static const char* names[] = {"Chase", "Trackside", "Orbit"};
        return FieldValue::ofEnum(int(c.mode), names[int(c.mode)]);
    });
    t.field("point", [](const ReplayCamera& c) { return FieldValue::ofNumber(c.point_); });
    t.field("orbitYaw", &ReplayCamera::orbitYaw);
    t.op("NextMode", &ReplayCamera::NextMode);
}

}  // namespace skid
