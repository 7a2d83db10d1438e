/*
 * Wraps one Bullet rigid body and keeps it in agreement with a scene object. The constructor makes
 * the Bullet body at once, so setters and force calls work before it joins a world; enabling and
 * disabling then register it with the physics world. Mass, gravity and kinematic changes all pass
 * through applyMassProps, while centre of mass changes only mark the body for a later rebuild.
 * Bullet's frame sits at the centre of mass, not at the object's origin, so code that crosses
 * between the two must apply that offset.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace skid {

SKID_REGISTER_COMPONENT(Rigidbody)

Rigidbody::Rigidbody() {
    compound_ = std::make_unique<btCompoundShape>();
    // Gives the body a shape and a non-zero inertia before it has colliders. For 1 kg and radius
    // 0.05 the inertia is 0.4 x 1 x 0.0025 = 0.001; Bullet reads a zero inertia as a body that
    // cannot spin.
    placeholder_ = std::make_unique<btSphereShape>(0.05f);
    btVector3 inertia(0, 0, 0);
    placeholder_->calculateLocalInertia(mass_, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, placeholder_.get(), inertia);
    info.m_friction = 0.6f;
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    // The index tells whoever finds this object in Bullet that its user pointer is a Rigidbody
    // rather than a Collider.
    body_->setUserIndex(PhysicsWorld::kBodyObject);
    // Drag is ours (see PhysicsWorld), in the phone-engine sense rather than Bullet's damping.
    body_->setDamping(0, 0);
}

Rigidbody::~Rigidbody() {
    // The world must let go before body_ is freed, as Bullet holds a raw pointer to it.
    if (world_) world_->bodyDisabled(*this);
}

void Rigidbody::setMass(float kg) {
    // Zero, negative, tiny, NaN and infinite masses all become 1e-4, because Bullet takes mass 0
    // to mean an immovable body.
    mass_ = std::isfinite(kg) && kg > 1e-4f ? kg : 1e-4f;
    applyMassProps();
}

void Rigidbody::setUseGravity(bool on) {
    gravity_ = on;
    applyMassProps();
}

void Rigidbody::setKinematic(bool on) {
    if (kinematic_ == on) return;
    bool wasInWorld = inWorld_;
    // Bullet sorts a body by its static and kinematic flags when it is added, so it has to leave
    // before the flags change and be added again after. The velocities are cleared either way: a
    // released body starts from rest.
    if (wasInWorld) world_->removeFromWorld(*this);
    kinematic_ = on;
    applyMassProps();
    body_->setLinearVelocity({0, 0, 0});
    body_->setAngularVelocity({0, 0, 0});
    body_->clearForces();
    if (wasInWorld) world_->addToWorld(*this);
}

// Brings mass, inertia, flags, activation and gravity in Bullet into line with the members. It can
// run at any time and wakes a body that is not kinematic.
void Rigidbody::applyMassProps() {
    btCollisionShape* shape = body_->getCollisionShape();
    int flags = body_->getCollisionFlags();
    if (kinematic_) {
        body_->setMassProps(0, btVector3(0, 0, 0));
        body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass_, inertia);
        body_->setMassProps(mass_, inertia);
        body_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Forced, because the ordinary setter refuses to leave DISABLE_DEACTIVATION, which the
        // kinematic branch sets.
        body_->forceActivationState(neverSleep ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        body_->activate(true);
    }
    if (gravity_) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        if (world_) body_->setGravity(world_->native().getGravity());
    } else {
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity({0, 0, 0});
    }
    // setMassProps changes only the local inverse inertia; this refreshes the world-space one that
    // addTorque reads.
    body_->updateInertiaTensor();
}

Vec3 Rigidbody::velocity() const {
    return bt::vec(body_->getLinearVelocity());
}

void Rigidbody::setVelocity(Vec3 v) {
    if (kinematic_) return;
    body_->setLinearVelocity(bt::vec(v));
    body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return bt::vec(body_->getAngularVelocity());
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (kinematic_) return;
    body_->setAngularVelocity(bt::vec(w));
    body_->activate(true);
}

Vec3 Rigidbody::pointVelocity(Vec3 worldPoint) const {
    btVector3 rel = bt::vec(worldPoint) - body_->getCenterOfMassPosition();
    // Despite its name the Bullet call wants an offset from the centre of mass in world axes, and
    // adds spin x offset to the linear velocity. Spin (0,2,0) at offset (3,0,0) adds (0,0,-6).
    return bt::vec(body_->getVelocityInLocalPoint(rel));
}

void Rigidbody::setCenterOfMass(Vec3 local) {
    autoCom_ = false;
    com_ = local;
    // The Bullet body keeps its old centre until the world rebuilds it, so worldCenterOfMass() can
    // lag behind centerOfMass().
    dirty_ = true;
    if (world_) world_->structureChanged();
}

void Rigidbody::resetCenterOfMass() {
    autoCom_ = true;
    dirty_ = true;
    if (world_) world_->structureChanged();
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (placed_) return bt::vec(body_->getCenterOfMassPosition());
    return transform().transformPoint(com_);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (kinematic_) return;
    btVector3 f = bt::vec(force);
    // Forces add up until the step uses them; the other two modes change the velocity at once. On
    // a 2 kg body, 6 as Force gives 3 m/s², as Acceleration 6 m/s², as Impulse 3 m/s and as
    // VelocityChange 6 m/s.
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body_->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body_->setLinearVelocity(body_->getLinearVelocity() + f);
            break;
    }
    body_->activate(true);
}

void Rigidbody::addRelativeForce(Vec3 localForce, ForceMode mode) {
    addForce(transform().transformDirection(localForce), mode);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    if (kinematic_) return;
    btVector3 rel = bt::vec(worldPoint) - body_->getCenterOfMassPosition();
    btVector3 f = bt::vec(force);
    switch (mode) {
        case ForceMode::Force:
            body_->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            body_->applyForce(f * mass_, rel);
            break;
        case ForceMode::Impulse:
            body_->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            // Scaled by mass and sent as an impulse, so the centre gains exactly `force` in
            // velocity while the offset still adds spin.
            body_->applyImpulse(f * mass_, rel);
            break;
    }
    body_->activate(true);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (kinematic_) return;
    btVector3 t = bt::vec(torque);
    const btMatrix3x3& invI = body_->getInvInertiaTensorWorld();
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Bullet multiplies torque by the inverse inertia, so multiplying by the inertia first
            // leaves `torque` as the angular acceleration.
            body_->applyTorque(invI.inverse() * t);
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + t);
            break;
    }
    body_->activate(true);
}

void Rigidbody::teleport(Vec3 position, Quat rotation) {
    transform().setPosition(position);
    transform().setRotation(rotation);
    if (world_) world_->syncBodyFromObject(*this, true);
}

Rigidbody::State Rigidbody::saveState() const {
    State s;
    const btTransform& t = body_->getWorldTransform();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) s.frame[r * 3 + c] = float(t.getBasis()[r][c]);
    for (int i = 0; i < 3; ++i) s.frame[9 + i] = float(t.getOrigin()[i]);
    s.velocity = bt::vec(body_->getLinearVelocity());
    s.angularVelocity = bt::vec(body_->getAngularVelocity());
    return s;
}

Vec3 Rigidbody::steppedPosition() const {
    return kinematic_ || !placed_ ? transform().position() : currPosition_;
}

Quat Rigidbody::steppedRotation() const {
    return kinematic_ || !placed_ ? transform().rotation() : currRotation_;
}

void Rigidbody::restoreState(const State& s) {
    const float* f = s.frame;
    btTransform t(btMatrix3x3(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]),
                  btVector3(f[9], f[10], f[11]));
    body_->setWorldTransform(t);
    // Bullet keeps a second pose and velocities for interpolation, which would otherwise still
    // describe the state before the restore.
    body_->setInterpolationWorldTransform(t);
    if (!kinematic_) {
        body_->setLinearVelocity(bt::vec(s.velocity));
        body_->setAngularVelocity(bt::vec(s.angularVelocity));
        body_->setInterpolationLinearVelocity(bt::vec(s.velocity));
        body_->setInterpolationAngularVelocity(bt::vec(s.angularVelocity));
    }
    // Refreshes the broadphase box, so queries made before the next step find the body in its new
    // place.
    if (world_ && inWorld_) world_->native().updateSingleAabb(body_.get());
    // The object follows the body as after a step, so the next step does not push it back.
    Quat rot = bt::quat(t.getRotation()).normalized();
    // Steps back from the centre of mass to the object's origin. With com_ (0,0.5,0), scale 2, no
    // rotation and the body at (3,4,5), the object goes to (3,3,5).
    Vec3 pos = bt::vec(t.getOrigin()) - rot.rotate(com_.scaled(transform().lossyScale()));
    // Both poses are made equal so that interpolation does not sweep the object in from its old
    // place.
    prevPosition_ = currPosition_ = pos;
    prevRotation_ = currRotation_ = rot;
    transform().setPosition(pos);
    transform().setRotation(rot);
    // Read back rather than copied from pos, so that rounding inside the transform is part of the
    // recorded pose.
    writtenPosition_ = transform().position();
    writtenRotation_ = transform().rotation();
}

void Rigidbody::wakeUp() {
    body_->activate(true);
}

bool Rigidbody::isSleeping() const {
    return body_->getActivationState() == ISLAND_SLEEPING;
}

Collider* Rigidbody::childCollider(int index) const {
    if (index < 0 || size_t(index) >= children_.size()) return nullptr;
    // The handle yields null once the collider is gone, so callers must check even for a valid
    // index.
    return children_[size_t(index)].get();
}

void Rigidbody::readPoseFromObject(Vec3& pos, Quat& rot) const {
    pos = transform().position();
    rot = transform().rotation();
}

void Rigidbody::onEnable() {
    PhysicsWorld::of(engine()).bodyEnabled(*this);
}

void Rigidbody::onDisable() {
    if (world_) world_->bodyDisabled(*this);
}

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
    t.field("mass", [](const Rigidbody& r) { return FieldValue::ofNumber(r.mass()); });
    t.field("drag", &Rigidbody::drag);
    t.field("angularDrag", &Rigidbody::angularDrag);
    t.field("isKinematic", [](const Rigidbody& r) { return FieldValue::ofBool(r.isKinematic()); });
    t.field("useGravity", [](const Rigidbody& r) { return FieldValue::ofBool(r.useGravity()); });
    t.field("interpolate", &Rigidbody::interpolate);
    // Worked out on each read: velocity (3,0,4) shows as 5.
    t.field("speed", [](const Rigidbody& r) { return FieldValue::ofNumber(r.velocity().length()); });
    t.field("velocity", [](const Rigidbody& r) { return fieldOf(r.velocity()); });
    t.op("SetKinematic", &Rigidbody::SetKinematic);
}

}  // namespace skid
