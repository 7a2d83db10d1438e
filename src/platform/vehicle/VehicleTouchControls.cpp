#include "platform/vehicle/VehicleTouchControls.h"

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/TouchPedal.h"
#include "platform/vehicle/VehicleSettings.h"

namespace skid {

SKID_REGISTER_COMPONENT(VehicleTouchControls)
SKID_REGISTER_COMPONENT(TouchPedal)

Handle<VehicleTouchControls> VehicleTouchControls::instance;

namespace {
bool isHeld(const Handle<TouchPedal>& p) {
    return p && p->held();
}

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

bool VehicleTouchControls::shown() const {
    return Pedals && Pedals->activeInHierarchy();
}

float VehicleTouchControls::steer() const {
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
    bool want = allowed && (engine().input().touchScreen || VehicleSettings::touchControls);
    if (Pedals && Pedals->activeSelf() != want) Pedals->setActive(want);
}

VehicleTouchControls* VehicleTouchControls::build(SceneObject& parent) {
    Engine& e = parent.engine();
    SceneObject* root = e.createObject("TouchControls", &parent);
    root->addComponent<RectTransform>()->stretch();
    auto* tc = root->addComponent<VehicleTouchControls>();
    SceneObject* pedals = e.createObject("Pedals", root);
    pedals->addComponent<RectTransform>()->stretch();
    tc->Pedals = pedals;
    const Color dark{0.08f, 0.09f, 0.12f, 0.55f};
    tc->SteerLeftBtn = pedal(*pedals, "SteerLeftBtn", "<", {0, 1}, 30, 150, 150, dark);
    tc->SteerRightBtn = pedal(*pedals, "SteerRightBtn", ">", {0, 1}, 200, 150, 150, dark);
    tc->GasBtn = pedal(*pedals, "GasBtn", "GAS", {1, 1}, -30, 150, 190, {0.1f, 0.45f, 0.18f, 0.6f});
    tc->BrakeBtn = pedal(*pedals, "BrakeBtn", "BRAKE", {1, 1}, -200, 140, 150, dark);
    tc->HandbrakeBtn =
        pedal(*pedals, "HandbrakeBtn", "HB", {1, 1}, -360, 120, 120, {0.55f, 0.12f, 0.1f, 0.6f});
    pedals->setActive(false);
    return tc;
}

void VehicleTouchControls::describe(TypeBuilder<VehicleTouchControls>& t) {
    t.field("shown", [](const VehicleTouchControls& c) { return FieldValue::ofBool(c.shown()); });
    t.staticField("instance", [] { return fieldOfComponent(instance.get()); });
}

}  // namespace skid
