#pragma once
// A drivable car on Bullet's ray-cast vehicle: an engine with a torque curve and an automatic
// gearbox, brakes and a handbrake, steering that narrows with speed, tyre grip per axle with
// the global behaviour preset's aids, skid marks from sliding wheels, dents that a repair
// undoes, freezing through the body's kinematic flag, and the righting of an overturned car
// (automatic unless switched off). It sits on the car's root object next to its Rigidbody;
// the car's builder names its four wheel objects and its dentable panels before it wakes.
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/PhysicsStepListener.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/GroundSurface.h"
#include "platform/vehicle/VehicleDamage.h"
#include "platform/vehicle/VehicleEngine.h"
#include "platform/vehicle/VehicleParams.h"

class btRaycastVehicle;

namespace skid {

class Mesh;
class PhysicsWorld;
class VehicleRaycaster;
struct Collision;
struct WheelModel;

class VehicleController : public ComponentOf<VehicleController>, public PhysicsStepListener {
    SKID_COMPONENT(VehicleController)
public:
    enum Wheel { FrontLeft = 0, FrontRight = 1, RearLeft = 2, RearRight = 3 };
    static constexpr float kMinSuspension = 0.05f, kMaxSuspension = 0.5f;
    static constexpr float kMaxCamber = 20.0f;

    // The newest car's controller, set when a controller is created.
    static Handle<VehicleController> instance;

    VehicleController();
    ~VehicleController() override;

    // --- set by the car's builder before the car wakes ---
    VehicleParams params;
    Handle<SceneObject> FrontLeftWheel, FrontRightWheel, RearLeftWheel, RearRightWheel;
    void addDentablePanel(SceneObject& part, std::shared_ptr<Mesh> mesh) {
        damage_.addPanel(part, std::move(mesh));
    }

    // --- driving ---
    bool driverControls = true;  // the devices drive this car
    bool autoReset = true;       // right the car after it has lain overturned for 3 s
    float resetTime = 0;         // the reset timer: seconds the car has lain overturned
    // Drive by program instead of by the devices (a demo, a test, a benchmark).
    void setInputOverride(const DriverInput& in) { override_ = in; }
    void clearInputOverride() { override_.reset(); }
    // Called at the start of every physics step of this car with the input the step drives
    // by, before it is applied (also while the car is held): a recorder reads it, a replay
    // puts the recorded one in its place.
    std::function<void(DriverInput&)> onStepInput;

    float speed() const { return speed_; }                // km/h, whichever way
    float groundSpeed() const { return groundSpeed_; }    // km/h over the ground (no bounce)
    float forwardSpeed() const { return forwardSpeed_; }  // m/s along the car, negative backwards
    float rpm() const { return engine_.rpm(); }
    int gear() const { return engine_.gear(); }
    float steerAngle() const { return steer_; }         // degrees of the front wheels
    float throttle() const { return input_.throttle; }  // 0..1, what drives the car this step
    bool shifting() const { return engine_.shifting(); }
    float slipAngle() const { return slipAngle_; }  // degrees between heading and travel
    int wheelsOnGround() const;
    // 0 when the tyre grips, up to 1 when it slides freely.
    float wheelSlip(int wheel) const;
    bool wheelSkidding(int wheel) const;
    // Where a wheel touched the ground in the last physics step, and on what.
    struct WheelContact {
        bool contact = false;
        Vec3 point, normal{0, 1, 0};
        SceneObject* ground = nullptr;  // the object of the collider under it
        std::string_view surface;       // what it stands on there (see GroundSurface); "" plain
    };
    WheelContact wheelContact(int wheel) const;
    float damage() const { return damage_.amount(); }
    bool overturned() const;

    bool kinematic() const;
    void setKinematic(bool on);
    // Upright on its current heading, lifted, at rest.
    void resetUpright(float lift = 1.5f);
    // The driver's reset (the reset key): where the game knows a better place for the car than
    // where it stands (for a car stuck against a wall, the road), there; else upright in place.
    static inline std::function<bool(VehicleController&)> placeOnReset;
    void driverReset();
    void repair();

    // --- tuning ---
    int wheelModel() const { return wheelModel_; }
    void setWheelModel(int catalogueIndex);
    float camber(bool front) const { return front ? frontCamber_ : rearCamber_; }
    void setCamber(bool front, float degrees);
    float suspensionDistance(bool front) const { return front ? frontSuspension_ : rearSuspension_; }
    void setSuspensionDistance(bool front, float metres);

    Rigidbody* body() const { return body_.get(); }
    btRaycastVehicle* native() const { return vehicle_.get(); }

    // --- operations by name ---
    void SetDriverControls(int on) { driverControls = on != 0; }
    void SetKinematic(int on) { setKinematic(on != 0); }
    void Freeze() { setKinematic(true); }
    void Release() { setKinematic(false); }
    void ResetCar() { resetUpright(); }
    void Repair() { repair(); }
    void SetAutoReset(int on) { autoReset = on != 0; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onCollisionEnter(const Collision& c) override;
    void beforePhysicsStep(float dt) override;
    void afterPhysicsStep(float dt) override;
    void physicsWorldGone() override;

    static void describe(TypeBuilder<VehicleController>& t);

private:
    struct WheelState {
        Handle<SceneObject> object;
        Vec3 mount;  // hub at the designed ride height, in the car's frame
        bool front = false, left = false;
        float spin = 0;  // degrees, for the model
        float slip = 0;
        bool contact = false;
        int skidIndex = -1;
        Vec3 lastSkid;
        Vec3 contactPoint, contactNormal{0, 1, 0};
        Handle<SceneObject> ground;
        WheelGround surface;  // of `ground`, resolved when it changes
    };
    bool ensureVehicle();
    void destroyVehicle();
    void applySuspension(int wheel);
    void applyControls(float dt);
    void readWheels(float dt);
    void updateWheelModels();
    float stiffnessFor(float suspension) const;
    Vec3 connectionPoint(const WheelState& w) const;

    Handle<Rigidbody> body_;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<VehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    uint64_t builtVersion_ = 0;
    std::array<WheelState, 4> wheels_;
    VehicleEngine engine_;
    VehicleDamage damage_;
    DriverInput input_;
    std::optional<DriverInput> override_;
    float steer_ = 0;
    float speed_ = 0, groundSpeed_ = 0, forwardSpeed_ = 0, slipAngle_ = 0;
    bool reverse_ = false;
    int wheelModel_ = 0;
    float frontCamber_ = 0, rearCamber_ = 0;
    float frontSuspension_ = 0.2f, rearSuspension_ = 0.2f;
};

}  // namespace skid
