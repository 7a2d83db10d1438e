#pragma once
// The driving dashboard: the speed in the chosen units, the gear and a rev bar, with the
// on-screen driving controls beneath when they are shown. It reads the car it is given, or
// else the active player vehicle. Built by VehicleDashboard::build as a canvas of its own.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace skid {

class Engine;
class Image;
class Text;
class VehicleController;
class VehicleTouchControls;

class VehicleDashboard : public ComponentOf<VehicleDashboard> {
    SKID_COMPONENT(VehicleDashboard)
public:
    // Full: gauges and touch controls; Speedometer: the gauges alone; Hidden: nothing.
    enum class DisplayType { Full = 0, Speedometer = 1, Hidden = 2 };

    static Handle<VehicleDashboard> instance;

    Handle<VehicleController> target;
    DisplayType displayType = DisplayType::Full;
    float speed = 0;         // km/h of the car read
    float displaySpeed = 0;  // in the chosen units
    int gear = 1;
    float rpm = 0;

    Handle<SceneObject> Gauges;
    Handle<Text> SpeedText, UnitText, GearText;
    Handle<Image> RpmBar;
    Handle<VehicleTouchControls> Controls;

    void setDisplayType(DisplayType t);
    void SetDisplayType(int t);  // by number, for bindings and scripts
    // The setting that shows the touch controls on devices without a touch screen.
    void SetTouchControls(int on);
    // When they show (0 on a touch, 1 always, 2 never) and how they steer (0 buttons, 1 slider).
    void SetTouchMode(int mode);
    void SetTouchLayout(int layout);

    // A canvas with the dashboard, sorted above the scene's other canvases.
    static VehicleDashboard* build(Engine& engine);

    void awake() override { instance = this; }
    void update() override;
    static void describe(TypeBuilder<VehicleDashboard>& t);

private:
    // How far the touch controls reach from the bottom corners (VehicleTouchControls::build).
    static constexpr float kLeftControlsWidth = 470, kRightControlsWidth = 480, kControlsHeight = 220;
    static constexpr float kGaugeGap = 10;
    static constexpr float kGaugeMargin = 24;  // from the canvas edge

    VehicleController* current() const;
    void placeGauges();
};

}  // namespace skid
