/*
 * Shows a car's speed, gear and revs on a canvas. build() creates the widgets and stores handles
 * to them in the component; from then on update() picks a car, copies its state into the
 * component's fields and pushes those into the texts and the rev bar. The display type decides
 * whether the gauges and the touch controls may show, and placeGauges() moves the panel out of the
 * controls' way. The touch setters change the shared VehicleSettings and not this component.
 */
#include "platform/vehicle/VehicleDashboard.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSize.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistry.h"
#include "platform/vehicle/VehicleSettings.h"
#include "platform/vehicle/VehicleTouchControls.h"

namespace skid {

SKID_REGISTER_COMPONENT(VehicleDashboard)

Handle<VehicleDashboard> VehicleDashboard::instance;

namespace {
constexpr float kMphPerKmh = 0.621371f;
}

// A set target wins while its handle still yields a car. The registry's choice may be null as
// well, so callers must test the result.
VehicleController* VehicleDashboard::current() const {
    if (VehicleController* v = target.get()) return v;
    return VehicleRegistry::activePlayerVehicle();
}

void VehicleDashboard::setDisplayType(DisplayType t) {
    displayType = t;
}

// The range is checked before the cast because a script can pass any int; a bad number is logged
// and the current type stays.
void VehicleDashboard::SetDisplayType(int t) {
    if (t < 0 || t > 2) {
        logError("dashboard display type " + std::to_string(t) +
                 " is not 0 (Full), 1 (Speedometer) or 2 (Hidden)");
        return;
    }
    setDisplayType(DisplayType(t));
}

void VehicleDashboard::SetTouchMode(int mode) {
    if (mode >= 0 && mode <= 2) VehicleSettings::touchMode = TouchMode(mode);
}

void VehicleDashboard::SetTouchLayout(int layout) {
    if (layout >= 0 && layout <= 1) VehicleSettings::touchLayout = TouchLayout(layout);
}

void VehicleDashboard::SetTouchControls(int on) {
    VehicleSettings::touchControls = on != 0;
}

void VehicleDashboard::update() {
    VehicleController* car = current();
    // Over the ground, so a car settling on its springs reads 0; a crawl under 1 km/h is rest.
    speed = car ? car->groundSpeed() : 0.0f;
    if (speed < 1.0f) speed = 0;
    gear = car ? car->gear() : 1;
    rpm = car ? car->rpm() : 0.0f;
    bool mph = VehicleSettings::units == SpeedUnits::MPH;
    displaySpeed = mph ? speed * kMphPerKmh : speed;
    bool gauges = displayType != DisplayType::Hidden && car;
    if (SceneObject* g = Gauges.get(); g && g->activeSelf() != gauges) g->setActive(gauges);
    // Set before the early return below, so hiding the gauges or losing the car also withdraws the
    // touch controls.
    if (VehicleTouchControls* c = Controls.get()) c->allowed = displayType == DisplayType::Full && car;
    if (!gauges) return;
    placeGauges();
    // Rounded to the nearest whole number: 100 km/h is 62.1 mph and shows as 62.
    if (Text* t = SpeedText.get()) t->text = std::to_string(int(std::lround(displaySpeed)));
    if (Text* t = UnitText.get()) t->text = mph ? "MPH" : "KM/H";
    if (Text* t = GearText.get()) t->text = gear < 0 ? "R" : std::to_string(gear);
    // The bar shows the share of the rev limit, 3400 of 6800 rpm filling half; a limit of zero
    // gives an empty bar instead of a division by zero.
    if (Image* i = RpmBar.get(); i && car)
        i->setFillAmount(car->params.maxRpm > 0 ? rpm / car->params.maxRpm : 0.0f);
}

void VehicleDashboard::placeGauges() {
    auto* rt = Gauges ? Gauges->getComponent<RectTransform>() : nullptr;
    if (!rt) return;
    // Bottom centre, between the touch controls' two corners where there is room (16:9 and
    // wider). Where there is not (4:3), above the steering corner: over the middle it would
    // sit on the player's car, which the driving camera keeps there.
    const VehicleTouchControls* c = Controls.get();
    const float w = CanvasSize::of(engine()).x, half = rt->sizeDelta.x * 0.5f;
    // With the panel 250 wide, the left controls are too close below a canvas width of 1210 and
    // the right ones below 1230. At 1280 the panel spans 515 to 765, within the limits of 480 and
    // 790, and stays in the middle.
    const bool crowded = c && c->shown() &&
                         (w * 0.5f - half < kLeftControlsWidth + kGaugeGap ||
                          w * 0.5f + half > w - kRightControlsWidth - kGaugeGap);
    const Vec2 anchor = crowded ? Vec2{0, 1} : Vec2{0.5f, 1};
    // Anchor and pivot are the same point, so the offset is the gap between the panel's bottom
    // edge and the canvas's: 24 in the middle, 220 + 10 = 230 above the steering corner.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition =
        crowded ? Vec2{kGaugeMargin, -(kControlsHeight + kGaugeGap)} : Vec2{0, -kGaugeMargin};
}

VehicleDashboard* VehicleDashboard::build(Engine& engine) {
    SceneObject* root = engine.createObject("VehicleDashboard");
    root->addComponent<RectTransform>()->stretch();
    root->addComponent<Canvas>()->sortOrder = 10;
    auto* dash = root->addComponent<VehicleDashboard>();

    SceneObject* gauges = engine.createObject("Gauges", root);
    gauges->addComponent<RectTransform>()->anchored({0.5f, 1}, 0, -24, 250, 120);
    Image* back = gauges->addComponent<Image>();
    back->color = {0.05f, 0.06f, 0.09f, 0.82f};  // road lines must not read through the figures
    back->cornerRadius = 16;
    back->raycastTarget = false;
    dash->Gauges = gauges;

    auto label = [&](const char* name, Rect r, float size, Color c) {
        SceneObject* o = engine.createObject(name, gauges);
        o->addComponent<RectTransform>()->place(r.x, r.y, r.w, r.h);
        Text* t = o->addComponent<Text>();
        t->fontSize = size;
        t->color = c;
        return t;
    };
    dash->SpeedText = label("SpeedText", {20, 6, 150, 70}, 56, Color::white());
    dash->UnitText = label("UnitText", {20, 70, 150, 28}, 20, Color{0.75f, 0.8f, 0.9f, 1});
    dash->GearText = label("GearText", {170, 14, 64, 64}, 44, Color::hex(0xffc23d));

    SceneObject* bar = engine.createObject("RpmBack", gauges);
    bar->addComponent<RectTransform>()->place(20, 100, 210, 10);
    Image* barBack = bar->addComponent<Image>();
    barBack->color = {1, 1, 1, 0.15f};
    barBack->raycastTarget = false;
    SceneObject* fill = engine.createObject("RpmBar", bar);
    fill->addComponent<RectTransform>()->stretch();
    Image* rpm = fill->addComponent<Image>();
    rpm->color = Color::hex(0xff5a36);
    rpm->fillMethod = FillMethod::Horizontal;
    rpm->fillAmount = 0;
    rpm->raycastTarget = false;
    dash->RpmBar = rpm;

    // Hung from the root and not from the gauges panel, so switching the panel off leaves the
    // controls to their own allowed flag.
    dash->Controls = VehicleTouchControls::build(*root);
    return dash;
}

void VehicleDashboard::describe(TypeBuilder<VehicleDashboard>& t) {
    t.field("speed", &VehicleDashboard::speed);
    t.field("displaySpeed", &VehicleDashboard::displaySpeed);
    // The names follow the enum's values 0, 1 and 2, so a change to DisplayType must be made here
    // too.
    t.enumField("displayType", &VehicleDashboard::displayType, {"Full", "Speedometer", "Hidden"});
    t.op("SetDisplayType", &VehicleDashboard::SetDisplayType);
    t.op("SetTouchControls", &VehicleDashboard::SetTouchControls);
    t.op("SetTouchMode", &VehicleDashboard::SetTouchMode);
    t.op("SetTouchLayout", &VehicleDashboard::SetTouchLayout);
    t.instance(&VehicleDashboard::instance);
}

}  // namespace skid
