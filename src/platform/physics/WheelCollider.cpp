/*
 * Holds a body up on a ray-cast spring and turns motor, brake and steering settings into forces
 * where the ray meets the ground. While enabled it listens to the physics world, and each step
 * measures the suspension, then limits the tyre forces by the load that spring carries. The step
 * leaves its results in the grounded flag, hit record and spin angle, which the pose and hit
 * queries read without casting again.
 */
#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace skid {

SKID_REGISTER_COMPONENT(WheelCollider)

void WheelCollider::onEnable() {
    world_ = &PhysicsWorld::of(engine());
    world_->addStepListener(this);
}

void WheelCollider::onDisable() {
    // The world may already be gone, in which case physicsWorldGone has cleared the pointer and
    // there is nothing to leave.
    if (world_) world_->removeStepListener(this);
    world_ = nullptr;
    grounded_ = false;
    compression_ = 0;
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    // In the air the caller's hit is left untouched, so the result must be checked before reading
    // it.
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    Rigidbody* rb = body_.get();
    const Transform& frame = rb ? rb->transform() : transform();
    Vec3 up = frame.up();
    Vec3 top = transform().transformPoint(center);
    // The wheel's centre sits one radius above the contact, or hangs at full extension when there
    // is none.
    float drop = grounded_ ? hitDistance_ - radius : suspensionDistance;
    position = top - up * drop;
    rotation = frame.rotation() * Quat::euler(0, steerAngle, 0) * Quat::euler(spin_, 0, 0);
}

void WheelCollider::beforePhysicsStep(float dt) {
    if (!body_) body_ = object()->getComponentInParent<Rigidbody>();
    Rigidbody* rb = body_.get();
    // Cleared before the early exits, so a step that finds no ground cannot leave the last contact
    // standing.
    grounded_ = false;
    if (!rb || !world_ || rb->isKinematic() || !rb->inWorld() || radius <= 0 || dt <= 0) {
        compression_ = 0;
        return;
    }
    const Transform& frame = rb->transform();
    Vec3 up = frame.up();
    Vec3 top = transform().transformPoint(center);
    float reach = suspensionDistance + radius;
    RaycastHit ray;
    uint32_t mask = world_->layers().maskOf(object()->layer);
    if (!world_->raycast(top, -up, ray, reach, mask, false, rb)) {
        compression_ = 0;
        rpm_ *= 0.98f;  // a wheel in the air slowly stops turning
        return;
    }
    grounded_ = true;
    hitDistance_ = ray.distance;
    // With a reach of 0.8 and a hit at 0.7 the spring is squeezed by 0.1 m.
    float compression = std::clamp(reach - ray.distance, 0.0f, suspensionDistance);
    float speed = (compression - compression_) / dt;
    compression_ = compression;
    // At the default spring and damper, 0.1 m squeezed at 0.5 m/s gives 3500 + 2250 = 5750 N. The
    // floor at zero stops a fast rebound from pulling the body down.
    float load = std::max(0.0f, spring * compression + damper * speed);

    Vec3 n = ray.normal;
    Vec3 fwd = Quat::axisAngle(up, steerAngle).rotate(frame.forward());
    // Dropping the part along the normal lays the heading on the slope, so drive does not push
    // into or off the ground.
    fwd = (fwd - n * fwd.dot(n)).normalized();
    Vec3 side = n.cross(fwd).normalized();
    Vec3 v = rb->pointVelocity(ray.point);
    float vf = v.dot(fwd), vs = v.dot(side);

    // This wheel's share of the body, for the grip that stops a slide within one step.
    float share = rb->mass() * 0.25f;
    float along = motorTorque / radius;
    float brake = brakeTorque / radius;
    if (brake > 0) {
        // The force that would halt this share in one step; capping the brake by it keeps braking
        // from reversing the wheel.
        float stop = std::fabs(vf) * share / dt;
        along -= std::copysign(std::min(brake, stop), vf);
    }
    float across = -vs * share / dt * 0.5f;
    float limit = load * grip;
    float total = std::sqrt(along * along + across * across);
    float slide = 1.0f;
    // Drive and side grip share one friction budget: 3000 N along and 4000 N across make 5000, so
    // a limit of 2500 halves both.
    if (total > limit && total > 0) {
        slide = limit / total;
        along *= slide;
        across *= slide;
    }
    rb->addForceAtPosition(up * load, ray.point);
    rb->addForceAtPosition(fwd * along + side * across, ray.point);

    hit_.point = ray.point;
    hit_.normal = n;
    hit_.forwardDir = fwd;
    hit_.sidewaysDir = side;
    hit_.force = load;
    hit_.collider = ray.collider;
    hit_.sidewaysSlip = slide < 1 ? vs : 0;
    hit_.forwardSlip = slide < 1 ? vf : 0;
    rpm_ = vf / (2 * std::numbers::pi_v<float> * radius) * 60.0f;
    // One rpm is 6 degrees a second. The remainder keeps the angle small enough for a float to
    // stay precise.
    spin_ = std::fmod(spin_ + rpm_ * 6.0f * dt, 360.0f);
}

void WheelCollider::describe(TypeBuilder<WheelCollider>& t) {
    t.field("radius", &WheelCollider::radius);
    t.field("motorTorque", &WheelCollider::motorTorque);
    t.field("steerAngle", &WheelCollider::steerAngle);
    t.field("isGrounded", [](const WheelCollider& w) { return FieldValue::ofBool(w.isGrounded()); });
}

}  // namespace skid
