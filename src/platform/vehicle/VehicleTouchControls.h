#pragma once
// The on-screen driving controls: steer left and right at the bottom left, gas, brake and
// handbrake at the bottom right. Shown on touch screens, or everywhere when the setting asks
// for them, while the dashboard shows in full. Built by VehicleDashboard into its canvas.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace skid {

class SceneObject;
class TouchPedal;

class VehicleTouchControls : public ComponentOf<VehicleTouchControls> {
    SKID_COMPONENT(VehicleTouchControls)
public:
    static Handle<VehicleTouchControls> instance;

    Handle<TouchPedal> SteerLeftBtn, SteerRightBtn, GasBtn, BrakeBtn, HandbrakeBtn;
    Handle<SceneObject> Pedals;  // the parent of the controls, shown and hidden as a whole
    bool allowed = true;         // the dashboard's display mode lets them show

    bool shown() const;
    float steer() const;  // -1, 0 or 1
    float gas() const;
    float brake() const;
    bool handbrake() const;

    // Builds the controls under `parent` (a canvas or a panel in one).
    static VehicleTouchControls* build(SceneObject& parent);

    void awake() override { instance = this; }
    void update() override;
    static void describe(TypeBuilder<VehicleTouchControls>& t);
};

}  // namespace skid
