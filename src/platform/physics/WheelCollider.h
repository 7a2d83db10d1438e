#pragma once
// A wheel for simple vehicles (the traffic cars): a ray-cast spring under its object that
// pushes the body it belongs to up, drives it with motor torque, brakes it, and keeps it from
// sliding sideways, within a friction limit. Switched off (disabled, or radius 0) it does
// nothing and the body rests on its own colliders. The player's car uses VehicleController.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsStepListener.h"

namespace skid {

class Collider;
class PhysicsWorld;
class Rigidbody;

struct WheelHit {
    Vec3 point, normal;
    Vec3 forwardDir, sidewaysDir;
    float force = 0;        // suspension force, N
    float forwardSlip = 0;  // m/s the tyre slides along / across its direction
    float sidewaysSlip = 0;
    Collider* collider = nullptr;
};

class WheelCollider : public ComponentOf<WheelCollider>, public PhysicsStepListener {
    SKID_COMPONENT(WheelCollider)
public:
    float radius = 0.5f;
    float suspensionDistance = 0.3f;  // travel from full extension to full compression, m
    float spring = 35000.0f;          // N per m of compression
    float damper = 4500.0f;           // N per m/s of compression speed
    float motorTorque = 0.0f;         // N m, positive drives forward
    float brakeTorque = 0.0f;         // N m
    float steerAngle = 0.0f;          // degrees about the body's up axis, positive to the right
    float grip = 1.2f;                // friction coefficient of the tyre
    Vec3 center;                      // top of the suspension, in the object's frame

    bool isGrounded() const { return grounded_; }
    float rpm() const { return rpm_; }
    bool getGroundHit(WheelHit& hit) const;
    // Where the wheel's centre is and how it is turned (steering and spin), for its model.
    void getWorldPose(Vec3& position, Quat& rotation) const;
    Rigidbody* attachedRigidbody() const { return body_.get(); }

    void onEnable() override;
    void onDisable() override;
    void beforePhysicsStep(float dt) override;
    void physicsWorldGone() override { world_ = nullptr; }

    static void describe(TypeBuilder<WheelCollider>& t);

private:
    PhysicsWorld* world_ = nullptr;
    Handle<Rigidbody> body_;
    bool grounded_ = false;
    WheelHit hit_;
    float hitDistance_ = 0;
    float compression_ = 0;
    float rpm_ = 0;
    float spin_ = 0;  // degrees, for the model
};

}  // namespace skid
