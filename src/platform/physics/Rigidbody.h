#pragma once
// A simulated body: its object moves as Bullet moves it. Its shape is made of the solid
// colliders on its object and below it (down to the next Rigidbody). A kinematic body is not
// simulated; it follows its object instead (freeze a car by making it kinematic). Changes
// made to the object's transform by game code carry over to the body at the next step.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace skid {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // N, spread over the step
    Acceleration,    // m/s², whatever the mass
    Impulse,         // N s, at once
    VelocityChange,  // m/s, at once, whatever the mass
};

class Rigidbody : public ComponentOf<Rigidbody> {
    SKID_COMPONENT(Rigidbody)
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float kg);
    // Linear and angular drag: the velocity loses drag x dt of itself each second.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    // Spin is capped at this many radians per second, so small bodies do not tumble wildly.
    float maxAngularVelocity = 7.0f;
    // Draw the object between the last two physics poses (smooth at any frame rate, one step late).
    bool interpolate = false;
    // Never put to sleep (vehicles, whose wheels must keep feeling the ground).
    bool neverSleep = false;

    bool useGravity() const { return gravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(Vec3 w);
    // Velocity of a world point riding on the body.
    Vec3 pointVelocity(Vec3 worldPoint) const;

    // Centre of mass in the object's local frame; by default the middle of its colliders.
    Vec3 centerOfMass() const { return com_; }
    void setCenterOfMass(Vec3 local);
    void resetCenterOfMass();
    Vec3 worldCenterOfMass() const;

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    // Moves object and body at once (no sweep), keeping the velocities.
    void teleport(Vec3 position, Quat rotation);
    // The body's exact state as Bullet holds it (its frame, basis by rows then origin, and
    // velocities): a replay puts a body back bit for bit, where a pose read from the object
    // would round or be an interpolated one.
    struct State {
        float frame[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        Vec3 velocity, angularVelocity;
    };
    State saveState() const;
    // The object's pose as the last physics step left the body: where an interpolated object
    // is drawn lags behind it. A kinematic body's is its object's.
    Vec3 steppedPosition() const;
    Quat steppedRotation() const;
    // Puts the body back on `s`, and its object with it, as a step would have left them.
    void restoreState(const State& s);
    void wakeUp();
    bool isSleeping() const;

    // The Bullet body (always present; in the world while this component is enabled).
    btRigidBody& native() { return *body_; }
    const btRigidBody& native() const { return *body_; }
    // Bumped whenever the shape or centre of mass is rebuilt (vehicles re-mount their wheels).
    uint64_t structureVersion() const { return structureVersion_; }
    int colliderCount() const { return int(children_.size()); }
    // The collider behind compound child `index`, null when it is gone.
    Collider* childCollider(int index) const;
    bool inWorld() const { return inWorld_; }

    void onEnable() override;
    void onDisable() override;

    // Operations by name: SetKinematic 1 freezes, 0 releases.
    void SetKinematic(int on) { setKinematic(on != 0); }
    static void describe(TypeBuilder<Rigidbody>& t);

private:
    friend class PhysicsWorld;
    void applyMassProps();
    void readPoseFromObject(Vec3& pos, Quat& rot) const;

    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> placeholder_;  // the shape of a body without colliders
    std::vector<std::unique_ptr<btCollisionShape>> childShapes_;
    std::vector<Handle<Collider>> children_;  // index = compound child index
    float mass_ = 1.0f;
    bool gravity_ = true;
    bool kinematic_ = false;
    Vec3 com_;
    bool autoCom_ = true;
    uint64_t structureVersion_ = 0;

    // Kept by the physics world.
    PhysicsWorld* world_ = nullptr;
    bool inWorld_ = false;
    bool dirty_ = true;
    bool placed_ = false;   // the body has taken its object's pose at least once
    Vec3 writtenPosition_;  // the object pose as the world last left it
    Quat writtenRotation_;
    Vec3 prevPosition_, currPosition_;  // body-origin poses of the last two steps (interpolation)
    Quat prevRotation_, currRotation_;
    int builtLayer_ = -1;
};

}  // namespace skid
