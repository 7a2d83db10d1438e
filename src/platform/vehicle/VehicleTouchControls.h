#pragma once
// The on-screen driving controls: steering at the bottom left (a left and a right button, or a
// slider), gas, brake and handbrake at the bottom right. While the dashboard shows in full
// they show as the setting says: on touch screens and after any touch or mouse press until a
// driving key is used, always, or never. Before they show they already take a press, so the
// first touch on a pedal drives at once. Built by VehicleDashboard into its canvas.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace skid {

class SceneObject;
class TouchPedal;
class TouchSteerSlider;
class Graphic;

class VehicleTouchControls : public ComponentOf<VehicleTouchControls> {
    SKID_COMPONENT(VehicleTouchControls)
public:
    static Handle<VehicleTouchControls> instance;

    Handle<TouchPedal> SteerLeftBtn, SteerRightBtn, GasBtn, BrakeBtn, HandbrakeBtn;
    Handle<TouchSteerSlider> SteerSlider;
    Handle<SceneObject> Pedals;        // the parent of the controls, shown and hidden as a whole
    Handle<SceneObject> SteerButtons;  // the two steering buttons, or else the slider
    bool allowed = true;               // the dashboard's display mode lets them show

    // Seen on screen.
    bool shown() const;
    // Taking presses (shown, or waiting for the first touch to show).
    bool armed() const;
    float steer() const;  // -1..1
    float gas() const;
    float brake() const;
    bool handbrake() const;

    // Builds the controls under `parent` (a canvas or a panel in one).
    static VehicleTouchControls* build(SceneObject& parent);

    void awake() override { instance = this; }
    void update() override;
    void lateUpdate() override;
    static void describe(TypeBuilder<VehicleTouchControls>& t);

private:
    bool revealed_ = false;  // a touch asked for them (the automatic mode)
    bool visible_ = true;
    std::vector<std::pair<Handle<Graphic>, float>> alphas_;  // each graphic's own alpha
};

}  // namespace skid
