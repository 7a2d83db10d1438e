/*
 * Builds the pedals, steering buttons and slider, decides each frame whether they take presses and
 * whether they are seen, and turns what is held into steering, gas and brake values. Taking
 * presses and being seen are separate: update switches the Pedals object on or off and sets
 * visible_, then lateUpdate shows or hides the graphics through their alpha alone. The slider
 * keeps its own value, set by presses and drags and cleared on release or when it is disabled;
 * steer reads either it or the two buttons, by the chosen layout.
 */
#include "platform/vehicle/VehicleTouchControls.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/TouchPedal.h"
#include "platform/vehicle/VehicleSettings.h"

namespace skid {

SKID_REGISTER_COMPONENT(VehicleTouchControls)
SKID_REGISTER_COMPONENT(TouchPedal)
SKID_REGISTER_COMPONENT(TouchSteerSlider)

Handle<VehicleTouchControls> VehicleTouchControls::instance;

namespace {
// An empty handle counts as not held, so the readers below work without checking that the controls
// were built.
bool isHeld(const Handle<TouchPedal>& p) {
    return p && p->held();
}

// Makes one button with a stretched label as its child. The anchor picks the corner, and dx is the
// offset from it: positive from the left edge, negative from the right.
TouchPedal* pedal(SceneObject& parent, const char* name, const char* label, Vec2 anchor, float dx, float w,
                  float h, Color color) {
    Engine& e = parent.engine();
    SceneObject* o = e.createObject(name, &parent);
    o->addComponent<RectTransform>()->anchored(anchor, dx, -30, w, h);  // a corner of the screen
    Image* img = o->addComponent<Image>();
    img->color = color;
    img->cornerRadius = 18;
    auto* p = o->addComponent<TouchPedal>();
    SceneObject* t = e.createObject("Label", o);
    t->addComponent<RectTransform>()->stretch();
    Text* text = t->addComponent<Text>();
    text->text = label;
    text->fontSize = 30;
    return p;
}
}  // namespace

// Asks about the whole hierarchy, so controls under a hidden parent do not count as armed even if
// Pedals itself is on.
bool VehicleTouchControls::armed() const {
    return Pedals && Pedals->activeInHierarchy();
}

bool VehicleTouchControls::shown() const {
    return armed() && visible_;
}

float VehicleTouchControls::steer() const {
    if (VehicleSettings::touchLayout == TouchLayout::Slider && SteerSlider) return SteerSlider->value();
    // Holding both buttons cancels out: 1 - 1 = 0, straight ahead.
    return (isHeld(SteerRightBtn) ? 1.0f : 0.0f) - (isHeld(SteerLeftBtn) ? 1.0f : 0.0f);
}
float VehicleTouchControls::gas() const {
    return isHeld(GasBtn) ? 1.0f : 0.0f;
}
float VehicleTouchControls::brake() const {
    return isHeld(BrakeBtn) ? 1.0f : 0.0f;
}
bool VehicleTouchControls::handbrake() const {
    return isHeld(HandbrakeBtn);
}

void VehicleTouchControls::update() {
    const Input& in = engine().input();
    // The touchControls flag outranks touchMode, so with it set even Never behaves as Always.
    TouchMode mode = VehicleSettings::touchControls ? TouchMode::Always : VehicleSettings::touchMode;
    // Touches are read before keys, so when a touch and a driving key begin in the same frame the
    // key wins and revealed_ ends up false.
    for (const Touch& t : in.touches())
        if (t.phase == TouchPhase::Began) revealed_ = true;
    for (const char* a :
         {action::SteerLeft, action::SteerRight, action::Throttle, action::Brake, action::Handbrake})
        if (in.actionPressed(a)) revealed_ = false;
    // Depends on the mode and the dashboard alone, not on revealed_: in Auto the pedals must be
    // active before the first touch in order to receive it.
    bool want = allowed && mode != TouchMode::Never;
    if (Pedals && Pedals->activeSelf() != want) Pedals->setActive(want);
    visible_ = mode == TouchMode::Always || in.touchScreen || revealed_;
    bool slider = VehicleSettings::touchLayout == TouchLayout::Slider;
    // The buttons must be on exactly when the slider is off, so an active state equal to `slider`
    // is the wrong one and gets flipped.
    if (SteerButtons && SteerButtons->activeSelf() == slider) SteerButtons->setActive(!slider);
    if (SteerSlider && SteerSlider->object()->activeSelf() != slider)
        SteerSlider->object()->setActive(slider);
}

void VehicleTouchControls::lateUpdate() {
    // Hidden but armed: drawn fully transparent, so the first press still lands.
    for (auto& [g, alpha] : alphas_)
        if (Graphic* gr = g.get()) gr->color.a = visible_ ? alpha : 0.0f;
}

// Full lock comes at 85% of the half width, so the finger need not reach the bar's end. On a bar
// 440 wide, half is 220 and full lock lies 187 from the centre; a point 93.5 to the right gives
// 0.5. Values inside deadZone become 0, and those outside are not rescaled. The minimum of 1 for
// half prevents a division by zero on a bar without width.
void TouchSteerSlider::setFrom(Vec2 point) {
    auto* rt = object()->getComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->rect();
    float half = std::max(1.0f, r.w * 0.5f);
    float v = std::clamp((point.x - (r.x + half)) / (half * 0.85f), -1.0f, 1.0f);
    value_ = std::fabs(v) < deadZone ? 0.0f : v;
    place();
}

void TouchSteerSlider::place() {
    auto* rt = object()->getComponent<RectTransform>();
    auto* thumb = Thumb ? Thumb->getComponent<RectTransform>() : nullptr;
    if (!rt || !thumb) return;
    // The inverse of the mapping in setFrom: value 1 on a bar 440 wide puts the thumb 187 right of
    // the centre. Inside the dead zone the thumb rests in the middle, since it follows value_ and
    // not the finger.
    thumb->anchoredPosition.x = value_ * rt->sizeDelta.x * 0.5f * 0.85f;
}

void TouchSteerSlider::pointerDown(Vec2 point) {
    Selectable::pointerDown(point);
    setFrom(point);
}
void TouchSteerSlider::pointerDrag(Vec2 point) {
    // A drag counts only while this slider holds the press, so a finger sliding in from elsewhere
    // does not steer.
    if (pressed()) setFrom(point);
}
void TouchSteerSlider::pointerUp(Vec2 point, bool inside) {
    Selectable::pointerUp(point, inside);
    value_ = 0;
    place();
}
// Switching the layout or hiding the pedals can disable the bar in mid-press; without this the
// last steering value would still be there when it comes back.
void TouchSteerSlider::onDisable() {
    cancelPress();
    value_ = 0;
    place();
}

// Creates the whole tree under `parent`, fills in the handles the other methods read, and leaves
// the pedals switched off until the first update decides.
VehicleTouchControls* VehicleTouchControls::build(SceneObject& parent) {
    Engine& e = parent.engine();
    SceneObject* root = e.createObject("TouchControls", &parent);
    root->addComponent<RectTransform>()->stretch();
    auto* tc = root->addComponent<VehicleTouchControls>();
    SceneObject* pedals = e.createObject("Pedals", root);
    pedals->addComponent<RectTransform>()->stretch();
    tc->Pedals = pedals;
    const Color dark{0.08f, 0.09f, 0.12f, 0.55f};
    SceneObject* buttons = e.createObject("SteerButtons", pedals);
    buttons->addComponent<RectTransform>()->stretch();
    tc->SteerButtons = buttons;
    tc->SteerLeftBtn = pedal(*buttons, "SteerLeftBtn", "<", {0, 1}, 30, 150, 150, dark);
    tc->SteerRightBtn = pedal(*buttons, "SteerRightBtn", ">", {0, 1}, 200, 150, 150, dark);

    // The slider: a wide bar with a round thumb that follows the finger.
    SceneObject* bar = e.createObject("SteerSlider", pedals);
    bar->addComponent<RectTransform>()->anchored({0, 1}, 30, -40, 440, 130);
    Image* barImg = bar->addComponent<Image>();
    barImg->color = dark;
    barImg->cornerRadius = 65;
    auto* slider = bar->addComponent<TouchSteerSlider>();
    SceneObject* thumb = e.createObject("SteerThumb", bar);
    thumb->addComponent<RectTransform>()->anchored({0.5f, 0.5f}, 0, 0, 110, 110);
    Image* thumbImg = thumb->addComponent<Image>();
    thumbImg->color = {1, 1, 1, 0.55f};
    thumbImg->cornerRadius = 55;
    // The thumb lies over the bar, so it must let presses through to the slider beneath it.
    thumbImg->raycastTarget = false;
    SceneObject* arrows = e.createObject("SteerArrows", bar);
    arrows->addComponent<RectTransform>()->stretch();
    Text* arrowText = arrows->addComponent<Text>();
    arrowText->text = "<                    >";
    arrowText->fontSize = 34;
    slider->Thumb = thumb;
    tc->SteerSlider = slider;
    // Off at first to match the Buttons layout; update swaps the two when touchLayout says Slider.
    bar->setActive(false);
    tc->GasBtn = pedal(*pedals, "GasBtn", "GAS", {1, 1}, -30, 150, 190, {0.1f, 0.45f, 0.18f, 0.6f});
    tc->BrakeBtn = pedal(*pedals, "BrakeBtn", "BRAKE", {1, 1}, -200, 140, 150, dark);
    tc->HandbrakeBtn =
        pedal(*pedals, "HandbrakeBtn", "HB", {1, 1}, -360, 120, 120, {0.55f, 0.12f, 0.1f, 0.6f});
    // Each graphic's own alpha, to hide the controls while they wait for a touch.
    std::vector<Image*> images;
    std::vector<Text*> texts;
    // Collected now, while the colours still hold the alphas given above; once lateUpdate has
    // hidden the controls, the alphas read here would be 0.
    pedals->getComponentsInChildren(images, true);
    pedals->getComponentsInChildren(texts, true);
    for (Image* g : images) tc->alphas_.emplace_back(Handle<Graphic>(g), g->color.a);
    for (Text* g : texts) tc->alphas_.emplace_back(Handle<Graphic>(g), g->color.a);
    // The component sits on the root and not on Pedals, so its update keeps running while Pedals
    // is off and can switch it on again.
    pedals->setActive(false);
    return tc;
}

void VehicleTouchControls::describe(TypeBuilder<VehicleTouchControls>& t) {
    t.field("shown", [](const VehicleTouchControls& c) { return FieldValue::ofBool(c.shown()); });
    t.field("armed", [](const VehicleTouchControls& c) { return FieldValue::ofBool(c.armed()); });
    t.staticField("instance", [] { return fieldOfComponent(instance.get()); });
}

}  // namespace skid
