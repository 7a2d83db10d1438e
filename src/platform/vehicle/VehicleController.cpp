/*
 * Drives a car as a Bullet ray-cast vehicle on top of its Rigidbody, with handling aids from the
 * current preset. Each frame update() stores the input and poses the wheel models; each physics
 * step beforePhysicsStep() turns that input into steering, drive, brake and grip per wheel, and
 * afterPhysicsStep() reads back speeds, contacts and slip. The slip read after one step feeds the
 * aids, grip and brakes of the next, so the two halves share wheels_ and must alternate. The
 * Bullet vehicle is built lazily, on the first step that finds the body in a world, and again when
 * the body's structure version changes.
 */
#include "platform/vehicle/VehicleController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/GroundSurface.h"
#include "platform/vehicle/SkidmarkTracker.h"
#include "platform/vehicle/VehicleRaycaster.h"
#include "platform/vehicle/VehicleRegistry.h"
#include "platform/vehicle/VehicleSettings.h"
#include "platform/vehicle/WheelCatalogue.h"

namespace skid {

SKID_REGISTER_COMPONENT(VehicleController)
SKID_REGISTER_COMPONENT(VehicleRegistry)

Handle<VehicleController> VehicleController::instance;
Handle<VehicleController> VehicleRegistry::active_;

void VehicleRegistry::describe(TypeBuilder<VehicleRegistry>& t) {
    t.staticField("activePlayerVehicle", [] { return fieldOfComponent(active_.get()); });
}

namespace {
// Used for spring, load and rolling-drag arithmetic; afterPhysicsStep() takes gravity from the
// body itself.
constexpr float kGravity = 9.81f;
// The wheels lay skid marks when they slide at least this much (0 grip .. 1 free).
constexpr float kSkidSlip = 0.2f;
}  // namespace

VehicleController::VehicleController() = default;

VehicleController::~VehicleController() {
    // The world holds a bare pointer to the vehicle as an action, so it has to be taken out before
    // the memory goes.
    destroyVehicle();
}

// ---------------------------------------------------------------- lifecycle

void VehicleController::awake() {
    instance = this;
    VehicleRegistry::registerPlayerVehicle(this);
    Rigidbody* rb = object()->getComponent<Rigidbody>();
    if (!rb) rb = object()->addComponent<Rigidbody>();
    body_ = rb;
    rb->setMass(params.mass);
    rb->setCenterOfMass(params.centerOfMass);
    rb->neverSleep = true;
    rb->interpolate = true;
    engine_.configure(params);
    frontSuspension_ = rearSuspension_ = params.suspensionDistance;
    const Handle<SceneObject>* named[4] = {&FrontLeftWheel, &FrontRightWheel, &RearLeftWheel,
                                           &RearRightWheel};
    // The order of named[] fixes the meaning of each index: wheels_[i] and Bullet's m_wheelInfo[i]
    // describe the same wheel throughout.
    for (int i = 0; i < 4; ++i) {
        WheelState& w = wheels_[size_t(i)];
        w.object = *named[i];
        w.front = i < 2;
        w.left = i == FrontLeft || i == RearLeft;
        // The mount must be read here, because updateWheelModels() later overwrites the model's
        // local position with the sprung hub.
        if (SceneObject* o = w.object.get()) w.mount = o->transform().localPosition;
    }
}

void VehicleController::onEnable() {
    world_ = &PhysicsWorld::of(engine());
    world_->addStepListener(this);
}

// destroyVehicle() needs world_ to remove the action, so the pointer is cleared last.
void VehicleController::onDisable() {
    destroyVehicle();
    if (world_) world_->removeStepListener(this);
    world_ = nullptr;
}

// Unlike destroyVehicle(), this does not call removeAction(), and clearing world_ keeps a later
// onDisable() from touching the world. ensureVehicle() then refuses to build until onEnable() sets
// a world again.
void VehicleController::physicsWorldGone() {
    vehicle_.reset();  // the world it was in is already going
    raycaster_.reset();
    world_ = nullptr;
}

// An override replaces the driver's input whole, even when driverControls is on. The result stays
// in input_ for however many physics steps run before the next frame. A reset request is ignored
// while the car is kinematic.
void VehicleController::update() {
    DriverInput in;
    if (driverControls) in = DriverInput::read(engine().input());
    if (override_) in = *override_;
    if (in.reset && !kinematic()) driverReset();
    input_ = in;
    updateWheelModels();
}

// ---------------------------------------------------------------- the ray-cast vehicle

float VehicleController::stiffnessFor(float suspension) const {
    // Soft enough to feel, but stiff enough that the static sag stays within 60% of the travel.
    return std::max(params.suspensionStiffness, kGravity / (4.0f * 0.6f * suspension));
}

Vec3 VehicleController::connectionPoint(const WheelState& w) const {
    // Where the spring meets the body, chosen so that the hub rests at its mount with the
    // car's own suspension; a longer travel then lifts the body, a shorter one lowers it.
    float travel = params.suspensionDistance;
    // Bullet multiplies spring stiffness by the chassis mass, so mass drops out and each of four
    // springs settles by g / (4k). With a travel of 0.2 m and a stiffness of 30 that is 9.81 /
    // 120, about 0.08 m, which puts the connection about 0.12 m above the hub's mount.
    float sag = kGravity / (4.0f * stiffnessFor(travel));
    Rigidbody* rb = body_.get();
    Vec3 com = rb ? rb->centerOfMass() : params.centerOfMass;
    // Bullet measures from the body's centre of mass while mounts are in the object's space, hence
    // the subtraction; updateWheelModels() adds it back.
    return w.mount + Vec3{0, travel - sag, 0} - com;
}

bool VehicleController::ensureVehicle() {
    Rigidbody* rb = body_.get();
    // Not an error: the body may not be in the world yet, and the next step tries again.
    if (!rb || !world_ || !rb->inWorld()) return false;
    // The vehicle holds a reference to the native body, and its connection points depend on the
    // centre of mass, so it is kept only while the structure version matches the one it was built
    // for.
    if (vehicle_ && builtVersion_ == rb->structureVersion()) return true;
    destroyVehicle();
    raycaster_ = std::make_unique<VehicleRaycaster>(*world_, *rb);
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &rb->native(), raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward
    for (int i = 0; i < 4; ++i) {
        const WheelState& w = wheels_[size_t(i)];
        // Wheels are added in index order, as the rest of the class looks them up by the same
        // index. The direction (down) and the axle are in chassis space.
        vehicle_->addWheel(bt::vec(connectionPoint(w)), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                           params.suspensionDistance, params.wheelRadius, tuning, w.front);
        btWheelInfo& info = vehicle_->m_wheelInfo[i];
        info.m_rollInfluence = params.rollInfluence;
        // Caps each spring at four times the car's weight, which bounds the push after a hard
        // landing.
        info.m_maxSuspensionForce = params.mass * kGravity * 4;
        // Replaces the travel and tuning just passed to addWheel() with those of the wheel's own
        // axle, so changes made before the vehicle existed take effect here.
        applySuspension(i);
    }
    // Sets the spring lengths to their rest lengths, so it has to follow applySuspension().
    vehicle_->resetSuspension();
    world_->native().addAction(vehicle_.get());
    builtVersion_ = rb->structureVersion();
    return true;
}

void VehicleController::destroyVehicle() {
    // The action is removed before the vehicle is freed, and the vehicle goes before the raycaster
    // it points to.
    if (vehicle_ && world_) world_->native().removeAction(vehicle_.get());
    vehicle_.reset();
    raycaster_.reset();
}

void VehicleController::applySuspension(int i) {
    // Without a vehicle there is nothing to set yet; the axle's travel is already stored and is
    // applied when ensureVehicle() builds one.
    if (!vehicle_) return;
    btWheelInfo& info = vehicle_->m_wheelInfo[i];
    float travel = wheels_[size_t(i)].front ? frontSuspension_ : rearSuspension_;
    float k = stiffnessFor(travel);
    // Critical damping grows with the square root of stiffness, so the damping is scaled likewise
    // to keep the same character. If a base stiffness of 30 has to rise to 40.9 for a 0.1 m
    // travel, damping grows by about 1.17.
    float soft = std::sqrt(k / params.suspensionStiffness);  // stiffer springs want more damping
    info.m_suspensionRestLength1 = travel;
    info.m_maxSuspensionTravelCm = travel * 100.0f;
    info.m_suspensionStiffness = k;
    info.m_wheelsDampingCompression = params.dampingCompression * soft;
    info.m_wheelsDampingRelaxation = params.dampingRelaxation * soft;
}

void VehicleController::beforePhysicsStep(float dt) {
    if (!ensureVehicle()) return;
    // Called once per physics step rather than per frame, before the controls are applied, and for
    // a kinematic car too.
    if (onStepInput) onStepInput(input_);
    raycaster_->beginStep();
    Rigidbody* rb = body_.get();
    // Engine force and brake persist in the wheel info between steps, so they are zeroed here or
    // the last driven values would remain.
    if (rb->isKinematic()) {
        for (int i = 0; i < 4; ++i) {
            btWheelInfo& info = vehicle_->m_wheelInfo[i];
            info.m_engineForce = 0;
            info.m_brake = 0;
        }
        return;
    }
    applyControls(dt);
}

void VehicleController::applyControls(float dt) {
    Rigidbody& rb = *body_;
    btRigidBody& chassis = rb.native();
    const HandlingPreset& preset = VehicleSettings::preset();
    const btTransform& frame = chassis.getWorldTransform();
    btVector3 fwd = frame.getBasis().getColumn(2), up = frame.getBasis().getColumn(1);
    btVector3 vel = chassis.getLinearVelocity();
    float v = float(vel.dot(fwd));
    float kmh = std::fabs(v) * 3.6f;
    const DriverInput& in = input_;

    // Rear axle sliding (from the last step): the aids below act on it.
    float rearSlip = std::max(wheels_[RearLeft].slip, wheels_[RearRight].slip);
    // Needs more than 20 km/h as well as rear slip or a slip angle over 10 degrees, so manoeuvring
    // at low speed does not set off the drift aids.
    bool sliding = kmh > 20 && (rearSlip > 0.3f || std::fabs(slipAngle_) > 10.0f);

    // Steering: a lock that narrows with speed, eased in at the wheel's own pace.
    float lock = lerp(params.maxSteer * preset.steer, params.highSpeedSteer * preset.highSpeedSteer,
                      std::clamp(kmh / params.steerFadeSpeed, 0.0f, 1.0f));
    float target = in.steer * lock;
    // A positive slip angle means the car travels to its right, and positive steering turns the
    // wheels right, so adding a share of it steers into the slide. With counterSteer 0.5 and a 12
    // degree slide, 6 degrees are added, still held within the lock.
    if (sliding && preset.counterSteer > 0 && v > 0)
        target = std::clamp(target + preset.counterSteer * slipAngle_, -lock, lock);
    // Degrees per second. Analogue input is followed three times as fast as keys, since the
    // player's hand already smooths it, and easing back towards centre is 1.6 times faster: a
    // steerSpeed of 100 gives 100 and 160 for keys, 300 and 480 for a stick.
    float rate = params.steerSpeed * (in.steerIsDigital ? 1.0f : 3.0f) *
                 (std::fabs(target) < std::fabs(steer_) ? 1.6f : 1.0f);
    float step = rate * dt;
    steer_ += std::clamp(target - steer_, -step, step);
    vehicle_->m_wheelInfo[FrontLeft].m_steering = radians(steer_);
    vehicle_->m_wheelInfo[FrontRight].m_steering = radians(steer_);

    // Gas or reverse: the brake pedal becomes reverse once the car has stopped.
    if (!reverse_ && in.brake > 0.1f && in.throttle < 0.1f && v < 0.8f) reverse_ = true;
    // The 0.8 m/s margin on either side of rest lets the direction change without an exact stop.
    // Until a reversing car slows to that, the throttle acts as its brake, through the swap of
    // pedals below.
    if (reverse_ && in.throttle > 0.1f && v > -0.8f) reverse_ = false;
    float gas = reverse_ ? in.brake : in.throttle;
    float brakePedal = reverse_ ? in.throttle : in.brake;
    if (!reverse_ && v < 0.8f && in.brake > 0.1f) brakePedal = 0;  // about to reverse

    // Set before step(), so that a change of preset counts in this step's drive.
    engine_.setTorqueMultiplier(preset.torque);
    float drive = engine_.step(dt, v, gas, reverse_);

    // Traction control cuts the drive while the driven wheels spin.
    const bool front = params.drive != DriveType::Rear, rear = params.drive != DriveType::Front;
    float spin = std::max(front ? std::max(wheels_[FrontLeft].slip, wheels_[FrontRight].slip) : 0.0f,
                          rear ? rearSlip : 0.0f);
    // Left off during a slide, where spinning wheels are wanted. With a setting of 1 and a spin of
    // 0.4 the drive is cut by 60%; the clamp means at least a fifth of it remains at that setting.
    if (preset.tractionControl > 0 && !sliding)
        drive *= 1.0f - preset.tractionControl * std::clamp(spin * 1.5f, 0.0f, 0.8f);

    float frontShare = params.drive == DriveType::Front  ? 1.0f
                       : params.drive == DriveType::Rear ? 0.0f
                                                         : 0.4f;
    float perWheel[4] = {drive * frontShare * 0.5f, drive * frontShare * 0.5f,
                         drive * (1 - frontShare) * 0.5f, drive * (1 - frontShare) * 0.5f};
    if (in.handbrake) perWheel[RearLeft] = perWheel[RearRight] = 0;  // the clutch is in

    // Bullet takes m_brake as the largest impulse for a step but m_engineForce as a force, so
    // brake values carry dt and drive does not.
    float rolling = params.rollingResistance * params.mass * kGravity * 0.25f * dt;
    for (int i = 0; i < 4; ++i) {
        const WheelState& w = wheels_[size_t(i)];
        btWheelInfo& info = vehicle_->m_wheelInfo[i];
        float grip = w.front ? params.frontGrip * preset.frontGrip : params.rearGrip * preset.rearGrip;
        // Off the road the tyre holds less (the surface under it in the last step).
        if (w.contact) grip *= VehicleSettings::surfaceGrip(w.surface.idAt(w.contactPoint));
        float brake =
            brakePedal * params.brakeForce * (w.front ? params.brakeBias : 1 - params.brakeBias) * 0.5f * dt;
        // Applied before the handbrake, so anti-lock eases the pedal but never the handbrake. At
        // full strength a slipping wheel keeps 40% of its brake.
        if (preset.antiLock > 0 && w.slip > 0.3f) brake *= 1.0f - 0.6f * preset.antiLock;
        if (!w.front && in.handbrake) {
            brake = std::max(brake, params.handbrakeForce * 0.5f * dt);
            grip *= params.handbrakeGrip * preset.handbrakeGrip;
        }
        // Rolling drag stands in only where the wheel has neither brake nor drive, and doubles off
        // the gas so the car slows when coasting.
        if (brake <= 0 && perWheel[i] == 0) brake = rolling * (gas <= 0 ? 2.0f : 1.0f);
        // A tyre asked for more drive than about two thirds of its grip gives up side grip for it
        // (the friction circle): enough power breaks the driven wheels loose.
        float load = std::max(1.0f, float(info.m_wheelsSuspensionForce));
        // The load is kept at 1 or more above, so a wheel in the air, whose spring carries
        // nothing, does not divide by zero.
        float demand = std::fabs(perWheel[i]) / (grip * load);
        // At a demand of 1.0 the grip is scaled by 1 - 0.35 * 1.1, about 0.62; from a demand of
        // about 1.2 it stays at the floor of 0.4.
        grip *= std::max(0.4f, 1.0f - std::max(0.0f, demand - 0.65f) * 1.1f);
        info.m_frictionSlip = grip;
        info.m_engineForce = perWheel[i];
        info.m_brake = brake;
    }

    // Air: drag against the motion, downforce into the road.
    float v2 = float(vel.length2());
    // The guard keeps a car at rest from normalising a zero velocity.
    if (v2 > 1e-4f) chassis.applyCentralForce(-vel.normalized() * (params.aeroDrag * v2));
    float down = params.downforce + preset.downforce;
    if (down > 0) chassis.applyCentralForce(-up * (down * v2));

    // Drift aids: a yaw push and a shove along the nose keep a slide alive.
    if (sliding && preset.driftPower > 0 && v > 0) {
        // Scaled by mass so that a preset acts alike on light and heavy cars, and faded in with
        // speed: half strength at 30 km/h, full from 60.
        float yaw = preset.driftPower * in.steer * params.mass * 1.6f * std::min(1.0f, kmh / 60.0f);
        chassis.applyTorque(up * yaw);
        chassis.applyCentralForce(fwd * (preset.driftPower * gas * params.mass * 1.2f));
    }
    // Stability: damp a yaw rate beyond what the steering asks for.
    if (preset.stability > 0 && kmh > 10) {
        float wheelbase = std::max(1.0f, wheels_[FrontLeft].mount.z - wheels_[RearLeft].mount.z);
        // The yaw rate of a car rolling without slip: at 10 m/s with 10 degrees of steer and a 2.5
        // m wheelbase, about 0.7 rad/s. Only an excess over 0.15 rad/s is damped, so ordinary
        // cornering is left alone.
        float asked = v * std::tan(radians(steer_)) / wheelbase;
        float yawRate = float(chassis.getAngularVelocity().dot(up));
        float excess = yawRate - asked;
        if (std::fabs(excess) > 0.15f)
            chassis.applyTorque(up * (-preset.stability * excess * params.mass * 2.5f));
    }
    rb.angularDrag = preset.angularDrag;
}

void VehicleController::afterPhysicsStep(float dt) {
    Rigidbody* rb = body_.get();
    if (!vehicle_ || !rb) return;
    btRigidBody& chassis = rb->native();
    const btTransform& frame = chassis.getWorldTransform();
    btVector3 fwd = frame.getBasis().getColumn(2), right = frame.getBasis().getColumn(0);
    // The vehicle pushes the body up on its springs after the step has moved it, so the
    // velocity holds the lift that next step's gravity takes away again; read it net.
    btVector3 vel = chassis.getLinearVelocity();
    if (!rb->isKinematic()) vel += chassis.getGravity() * dt;
    forwardSpeed_ = float(vel.dot(fwd));
    speed_ = float(vel.length()) * 3.6f;
    groundSpeed_ = float(btVector3(vel.x(), 0, vel.z()).length()) * 3.6f;
    float lateral = float(vel.dot(right));
    // The absolute forward speed makes straight reversing read as 0 rather than 180 degrees.
    // Moving 2 m/s sideways at 10 m/s forward gives about 11 degrees, enough to count as sliding.
    // Below 5 km/h the angle is noise and is held at 0.
    slipAngle_ = speed_ > 5 ? degrees(std::atan2(lateral, std::fabs(forwardSpeed_))) : 0.0f;
    readWheels(dt);

    if (autoReset) {
        // The time must run unbroken: righting the car or moving at 5 km/h or more starts the
        // three seconds again.
        if (overturned() && speed_ < 5) {
            resetTime += dt;
            if (resetTime > 3) {
                resetUpright();
                resetTime = 0;
            }
        } else {
            resetTime = 0;
        }
    }
}

void VehicleController::readWheels(float dt) {
    Rigidbody& rb = *body_;
    SkidmarkTracker* tracker = rb.isKinematic() ? nullptr : SkidmarkTracker::forWheels();
    for (int i = 0; i < 4; ++i) {
        WheelState& w = wheels_[size_t(i)];
        const btWheelInfo& info = vehicle_->m_wheelInfo[i];
        w.contact = info.m_raycastInfo.m_isInContact;
        float slip = 0;
        Vec3 point = bt::vec(info.m_raycastInfo.m_contactPointWS);
        if (w.contact) {
            // Bullet's skid factor says how far the tyre force was cut at the friction limit;
            // a sideways slide that the tyre cannot hold counts too.
            const btRigidBody& chassis = rb.native();  // Rigidbody::pointVelocity, without the call
            Vec3 pv =
                bt::vec(chassis.getVelocityInLocalPoint(bt::vec(point) - chassis.getCenterOfMassPosition()));
            Vec3 axle = bt::vec(info.m_worldTransform.getBasis().getColumn(0));
            float across = std::fabs(pv.dot(axle));
            // Takes the worse of the two measures. Sideways speed counts from 1.5 m/s and is full
            // at 5.5, so 3.5 m/s gives 0.5.
            slip = std::max(1.0f - float(info.m_skidInfo), std::clamp((across - 1.5f) / 4.0f, 0.0f, 1.0f));
            if (pv.length() < 1.5f) slip = 0;  // standing still, nothing slides
            w.contactPoint = point;
            w.contactNormal = bt::vec(info.m_raycastInfo.m_contactNormalWS);
        }
        Collider* under =
            w.contact && raycaster_ ? raycaster_->hitFrom(info.m_raycastInfo.m_hardPointWS, i) : nullptr;
        // Mostly the same ground as the last step: a handle is dearer to set than to read.
        if (SceneObject* ground = under ? under->object() : nullptr; w.ground.get() != ground) {
            w.ground = ground;
            w.surface.resolve(ground);
        }
        w.slip = slip;
        // Turned from the car's forward speed, not from the drive, so wheelspin and locked brakes
        // do not show. At 10 m/s, a 0.02 s step and a 0.35 m radius it is about 33 degrees.
        float spin = w.spin + degrees(forwardSpeed_ * dt / params.wheelRadius);
        w.spin = std::fabs(spin) < 360.0f ? spin : std::fmod(spin, 360.0f);  // fmod is dear
        // An index of -1 ends the strip, so the next mark starts a new one instead of joining
        // across the gap.
        if (!tracker || !w.contact || slip < kSkidSlip) {
            w.skidIndex = -1;
            continue;
        }
        // A strip in progress gets its next section only after the wheel has moved far enough; a
        // new strip starts at once.
        if (w.skidIndex >= 0 && (point - w.lastSkid).length() < SkidmarkTracker::kSectionSpacing) continue;
        Vec3 normal = bt::vec(info.m_raycastInfo.m_contactNormalWS).normalized();
        w.skidIndex = tracker->addSkidMark(point, normal, std::clamp(slip * 1.5f, 0.2f, 1.0f),
                                           params.wheelWidth, w.skidIndex);
        w.lastSkid = point;
    }
}

void VehicleController::updateWheelModels() {
    Rigidbody* rb = body_.get();
    Vec3 com = rb ? rb->centerOfMass() : params.centerOfMass;
    // Turns by zero degrees are left out (the identity changes nothing), and the steering is
    // one turn for both front wheels: this runs for every wheel of every car each frame.
    const Quat steer = Quat::axisAngle({0, 1, 0}, steer_);
    // The wheels all spin by the same amount each step, so they share one spin turn.
    Quat spun;
    // NaN equals nothing, so the first wheel with a model always computes the turn, and later ones
    // reuse it while their spin matches.
    float spunBy = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < 4; ++i) {
        WheelState& w = wheels_[size_t(i)];
        SceneObject* o = w.object.get();
        if (!o) continue;
        Vec3 hub = w.mount;
        if (vehicle_) {
            const btWheelInfo& info = vehicle_->m_wheelInfo[i];
            float length = info.m_raycastInfo.m_isInContact ? float(info.m_raycastInfo.m_suspensionLength)
                                                            : float(info.getSuspensionRestLength());
            // A wheel in the air hangs at the full rest length. With no vehicle built the hub
            // simply stays at its mount.
            hub = bt::vec(info.m_chassisConnectionPointCS) + Vec3{0, -length, 0} + com;
        }
        float camber = w.front ? frontCamber_ : rearCamber_;
        // Tops lean in: the left wheel turns one way about the car's length, the right the other.
        float lean = w.left ? -camber : camber;
        if (!(w.spin == spunBy)) {
            spun = Quat::axisAngle({1, 0, 0}, w.spin);
            spunBy = w.spin;
        }
        Quat rot = spun;
        // The rightmost turn applies first: spin, then lean, then steer. Leaning before the spin
        // would make the camber wobble round with the wheel.
        if (lean != 0) rot = Quat::axisAngle({0, 0, 1}, lean) * rot;
        if (w.front && steer_ != 0) rot = steer * rot;
        o->transform().localPosition = hub;
        o->transform().localRotation = rot.normalized();
    }
}

// ---------------------------------------------------------------- state and tuning

int VehicleController::wheelsOnGround() const {
    int n = 0;
    for (const WheelState& w : wheels_) n += w.contact ? 1 : 0;
    return n;
}

float VehicleController::wheelSlip(int wheel) const {
    return wheel >= 0 && wheel < 4 ? wheels_[size_t(wheel)].slip : 0.0f;
}

VehicleController::WheelContact VehicleController::wheelContact(int wheel) const {
    if (wheel < 0 || wheel >= 4) return {};
    const WheelState& w = wheels_[size_t(wheel)];
    SceneObject* ground = w.contact ? w.ground.get() : nullptr;
    // In the air the point and normal are those of the last touch, so check the contact flag
    // before using them.
    return {w.contact, w.contactPoint, w.contactNormal, ground, surfaceAt(ground, w.contactPoint)};
}

bool VehicleController::wheelSkidding(int wheel) const {
    return wheel >= 0 && wheel < 4 && wheels_[size_t(wheel)].contact &&
           wheels_[size_t(wheel)].slip >= kSkidSlip;
}

bool VehicleController::overturned() const {
    // An up component under 0.3 means a tilt of more than about 73 degrees.
    return transform().up().y < 0.3f;
}

bool VehicleController::kinematic() const {
    Rigidbody* rb = body_.get();
    return rb && rb->isKinematic();
}

void VehicleController::setKinematic(bool on) {
    if (Rigidbody* rb = body_.get()) rb->setKinematic(on);
    if (on)
        for (WheelState& w : wheels_) w.skidIndex = -1;
}

// Keeps only the heading, taken from the nose flattened onto the ground, and drops pitch, roll and
// all motion.
void VehicleController::resetUpright(float lift) {
    Vec3 f = transform().forward();
    float heading = degrees(std::atan2(f.x, f.z));
    Vec3 at = transform().position() + Vec3{0, lift, 0};
    if (Rigidbody* rb = body_.get()) {
        rb->teleport(at, Quat::euler(0, heading, 0));
        rb->setVelocity({});
        rb->setAngularVelocity({});
    } else {
        transform().setPosition(at);
        transform().setRotation(Quat::euler(0, heading, 0));
    }
    steer_ = 0;
    // Ends the strips, so no skid mark is drawn from the old place to the new one.
    for (WheelState& w : wheels_) w.skidIndex = -1;
}

// The game's hook gets the first chance to place the car; a false return, or no hook, falls back
// to righting it where it stands.
void VehicleController::driverReset() {
    if (placeOnReset && placeOnReset(*this)) {
        steer_ = 0;
        for (WheelState& w : wheels_) w.skidIndex = -1;
        return;
    }
    resetUpright();
}

void VehicleController::repair() {
    damage_.repair();
}

void VehicleController::setWheelModel(int catalogueIndex) {
    const WheelModel& model = WheelCatalogue::model(catalogueIndex);
    wheelModel_ = WheelCatalogue::valid(catalogueIndex) ? catalogueIndex : 0;
    for (WheelState& w : wheels_) {
        SceneObject* o = w.object.get();
        if (!o) continue;
        // Children already being destroyed are skipped, so a second change of model does not
        // destroy them twice.
        for (const auto& child : o->children())
            if (child->name() == "Model" && !child->destroying()) engine().destroy(child.get());
        WheelCatalogue::build(*o, model, params.wheelRadius, params.wheelWidth, w.left);
    }
}

void VehicleController::setCamber(bool front, float degrees) {
    // clamp() would let NaN through into the wheel rotations, so non-finite values are refused and
    // the old camber stays.
    if (!std::isfinite(degrees)) return;
    float c = std::clamp(degrees, -kMaxCamber, kMaxCamber);
    (front ? frontCamber_ : rearCamber_) = c;
    updateWheelModels();
}

void VehicleController::setSuspensionDistance(bool front, float metres) {
    if (!std::isfinite(metres)) return;
    float d = std::clamp(metres, kMinSuspension, kMaxSuspension);
    if (d != metres)
        logWarning("suspension distance " + std::to_string(metres) + " m is outside " +
                   std::to_string(kMinSuspension) + " to " + std::to_string(kMaxSuspension) + " m; using " +
                   std::to_string(d));
    (front ? frontSuspension_ : rearSuspension_) = d;
    // Only the changed axle is updated, in place. The connection points stay as built from the
    // car's own travel, which is why a new travel raises or lowers the body.
    for (int i = 0; i < 4; ++i)
        if (wheels_[size_t(i)].front == front) applySuspension(i);
    if (Rigidbody* rb = body_.get()) rb->wakeUp();
}

void VehicleController::onCollisionEnter(const Collision& c) {
    // Impulse over mass is the change of speed: 6000 N s on a 1200 kg car is 5 m/s. The floor of 1
    // avoids dividing by a zero mass.
    float deltaV = c.impulse / std::max(1.0f, params.mass);
    damage_.hit(c.point, c.normal, deltaV);
}

void VehicleController::describe(TypeBuilder<VehicleController>& t) {
    t.field("speed", [](const VehicleController& v) { return FieldValue::ofNumber(v.speed()); });
    t.field("kinematic", [](const VehicleController& v) { return FieldValue::ofBool(v.kinematic()); });
    t.field("driverControls", &VehicleController::driverControls);
    t.field("autoReset", &VehicleController::autoReset);
    t.field("resetTime", &VehicleController::resetTime);
    t.field("gear", [](const VehicleController& v) { return FieldValue::ofNumber(v.gear()); });
    t.field("rpm", [](const VehicleController& v) { return FieldValue::ofNumber(v.rpm()); });
    t.field("steerAngle", [](const VehicleController& v) { return FieldValue::ofNumber(v.steerAngle()); });
    t.field("damage", [](const VehicleController& v) { return FieldValue::ofNumber(v.damage()); });
    t.field("wheelModel", [](const VehicleController& v) { return FieldValue::ofNumber(v.wheelModel()); });
    t.field("wheelsOnGround",
            [](const VehicleController& v) { return FieldValue::ofNumber(v.wheelsOnGround()); });
    t.op("SetDriverControls", &VehicleController::SetDriverControls);
    t.op("SetKinematic", &VehicleController::SetKinematic);
    t.op("Freeze", &VehicleController::Freeze);
    t.op("Release", &VehicleController::Release);
    t.op("ResetCar", &VehicleController::ResetCar);
    t.op("Repair", &VehicleController::Repair);
    t.op("SetAutoReset", &VehicleController::SetAutoReset);
    t.instance(&VehicleController::instance);
}

}  // namespace skid
