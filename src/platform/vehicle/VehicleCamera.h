#pragma once
// The driving camera: follows a car from behind and above, swinging round smoothly after it
// and widening its view with speed. It holds the car at a steady size on screen (it comes
// closer as the view widens, and never trails behind under acceleration), looks a little
// ahead along the car's travel, and stops short of walls between it and the car. It sits on
// an object with a Camera. With no target it follows the active player vehicle. The view
// (VehicleSettings::cameraView) picks near or far chase, the bonnet or a free orbit; the
// camera action steps through them and the look actions turn the orbit.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/vehicle/VehicleSettings.h"

namespace skid {

class VehicleController;

class VehicleCamera : public ComponentOf<VehicleCamera> {
    SKID_COMPONENT(VehicleCamera)
public:
    static Handle<VehicleCamera> instance;

    Handle<VehicleController> target;
    float distance = 6.5f;     // behind the car, m
    float height = 2.2f;       // above the car, m
    float lookHeight = 0.9f;   // the point looked at, above the car's origin
    float followSpeed = 5.0f;  // how fast the camera closes on its place (1/s)
    float turnSpeed = 3.5f;    // how fast it swings round behind the car (1/s)
    float orbit = 0;           // degrees round the car from straight behind (+ to its right)
    float baseFieldOfView = 58;
    float speedFieldOfView = 14;  // added at 200 km/h
    float lookAhead = 2.5f;       // m ahead along the travel at 100 km/h
    float pullBack = 0.06f;       // share of the distance added at 200 km/h, for a sense of speed
    float wallMargin = 0.3f;      // m kept off a wall between the camera and the car
    float farDistance = 9.5f;     // the far chase view's distance and height, m
    float farHeight = 3.4f;
    float bonnetHeight = 1.0f;   // the bonnet view's eye above the car's origin, m
    float bonnetForward = 1.4f;  // and ahead of it
    float orbitSpeed = 120;      // degrees a second the look actions turn the orbit
    // A view of its own (a replay's chase camera), else the player's setting; the camera
    // action then leaves it alone.
    std::optional<CameraView> view;

    void setTarget(VehicleController* vehicle);
    // Jumps to its place behind the target at once (after a car is placed).
    void snap();
    // Looks at the car from `degrees` round it (0 behind, 90 from its right, 180 from the front).
    void SetOrbit(float degrees) { orbit = degrees; }
    // The next view, as the camera action does; `onViewChanged` hears of it (to keep it).
    void NextView();
    static inline void (*onViewChanged)(CameraView) = nullptr;

    void awake() override { instance = this; }
    void lateUpdate() override;
    static void describe(TypeBuilder<VehicleCamera>& t);

private:
    VehicleController* current() const;
    void placeOnBonnet(VehicleController& car);
    float heading_ = 0;  // degrees the camera looks along
    Vec3 ahead_;         // the smoothed look-ahead
    float reach_ = 0;    // the smoothed distance
    bool placed_ = false;
};

}  // namespace skid
