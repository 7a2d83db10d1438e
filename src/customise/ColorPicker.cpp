/*
 * Turns finger drags into a colour and hands it to the car. Draggable converts a touch into a
 * thumb value and sends OnDrag to its own object; the bar or square there passes it to the swatch,
 * which keeps the colour as HSB, writes RGB to its material and sends OnColorChange to the zone's
 * receiver. In the other direction a starting swatch sends SetColor, which only moves thumbs and
 * tints the square, so nothing echoes back. The swatches share one map of chosen colours, keyed by
 * object name.
 */
#include "customise/ColorPicker.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "customise/CarCustomizationManager.h"
#include "customise/CustomisationUI.h"
#include "customise/HsvColor.h"
#include "customise/LED_Customize.h"
#include "customise/PaintCustomize.h"
#include "garage/CameraControllesAssaults.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasSize.h"
#include "platform/ui/UiSystem.h"

namespace skid {

SKID_REGISTER_COMPONENT(ColorIndicator)
SKID_REGISTER_COMPONENT(ColorHuePicker)
SKID_REGISTER_COMPONENT(ColorSaturationBrightnessPicker)
SKID_REGISTER_COMPONENT(Draggable)

namespace {

// The chosen colours outlive the garage scene: by swatch name, for the rest of the run.
std::map<std::string, Color>& chosen() {
    static std::map<std::string, Color> c;
    return c;
}

// A component without the operation is passed over silently, and so is a misspelt name. Activity
// is tested just before each call, so a target that an earlier one switched off is skipped.
void send(std::vector<Component*>& targets, std::string_view op, const Value& arg) {
    for (Component* c : targets)
        if (c->isActiveAndEnabled() && c->type().findOperation(op)) c->type().invoke(*c, op, arg);
}

constexpr float kRayReach = 100.0f;  // a press further away than this starts no drag

}  // namespace

// Inactive components are left out, which keeps a drag from recolouring the hidden swatches of
// other cars. A sender without a parent serves as its own root.
void notifyPicker(Component& sender, std::string_view op, const Value& arg) {
    SceneObject* root = sender.object()->parent() ? sender.object()->parent() : sender.object();
    std::vector<Component*> targets;
    root->getComponentsInChildren<Component>(targets, false);
    send(targets, op, arg);
}

// Used where the bar and the square must not hear each other: SetDragPoint sent to the whole
// picker would move both thumbs.
void notifySelf(Component& sender, std::string_view op, const Value& arg) {
    std::vector<Component*> targets;
    for (const auto& c : sender.object()->components()) targets.push_back(c.get());
    send(targets, op, arg);
}

// Uses the active camera with the greatest depth. Without one it fails and leaves the outputs
// untouched.
bool pointerRay(Engine& engine, Vec2 p, Vec3& origin, Vec3& direction) {
    Camera* main = nullptr;
    for (Camera* c : engine.findComponents<Camera>())
        if (c->isActiveAndEnabled() && (!main || c->depth > main->depth)) main = c;
    if (!main) return false;
    // The canvas spans the view's height; its centre is the view's centre.
    const Vec2 size = CanvasSize::of(engine);
    // Both axes are divided by half the canvas height, so units stay square. On an 800 by 400
    // canvas the corner (800, 0) gives x = 400 / 200 * t = 2t and y = 200 / 200 * t = t; y is
    // flipped because canvas y grows downwards.
    float t = std::tan(radians(main->verticalFov(size.x / size.y) * 0.5f));
    const float half = size.y * 0.5f;
    Vec3 local{(p.x - size.x * 0.5f) / half * t, (half - p.y) / half * t, 1.0f};
    origin = main->transform().position();
    direction = main->transform().rotation().rotate(local).normalized();
    return true;
}

// --- ColorIndicator ---

void ColorIndicator::describe(TypeBuilder<ColorIndicator>& t) {
    t.op("ApplyColor", &ColorIndicator::ApplyColor)
        .op("SetHue", &ColorIndicator::SetHue)
        .op("SetSaturationBrightness", &ColorIndicator::SetSaturationBrightness);
    t.field("color", &ColorIndicator::color).field("ColorIndicatorNum", &ColorIndicator::ColorIndicatorNum);
    t.field("rgba", [](const ColorIndicator& c) {
        Material* m = c.material();
        return m ? fieldOf(m->color()) : FieldValue::ofText("none");
    });
}

void ColorIndicator::forgetChosen() {
    chosen().clear();
}

// The material is shared, so a colour set on it shows wherever else it is used. The pointer is
// borrowed, not owned.
Material* ColorIndicator::material() const {
    Renderer* r = object()->getComponent<Renderer>();
    return r && r->sharedMaterial(0) ? r->sharedMaterial(0).get() : nullptr;
}

// Puts back the colour chosen earlier in the run. It must happen before start, which reads the
// material to fill the HSB colour.
void ColorIndicator::awake() {
    auto it = chosen().find(object()->name());
    if (it != chosen().end())
        if (Material* m = material()) m->setColor(it->second);
}

void ColorIndicator::start() {
    if (Material* m = material()) color = HsvColor::fromRgba(m->color());
    notifyPicker(*this, "SetColor", color);
}

void ColorIndicator::ApplyColor() {
    Color rgba = HsvColor::toRgba(color);
    if (Material* m = material()) m->setColor(rgba);
    chosen()[object()->name()] = rgba;
    notifyPicker(*this, "OnColorChange", color);
}

void ColorIndicator::SetHue(float hue) {
    color.r = hue;
    ApplyColor();
}

void ColorIndicator::SetSaturationBrightness(Vec2 sb) {
    color.g = sb.x;
    color.b = sb.y;
    ApplyColor();
}

// --- the bar and the square ---

void ColorHuePicker::describe(TypeBuilder<ColorHuePicker>& t) {
    t.op("SetColor", &ColorHuePicker::SetColor).op("OnDrag", &ColorHuePicker::OnDrag);
}
// Only x carries the hue; fixY on the Draggable is what stops the zero y from shifting the thumb
// across the bar.
void ColorHuePicker::SetColor(Color c) {
    notifySelf(*this, "SetDragPoint", Vec3{c.r, 0, 0});
}
void ColorHuePicker::OnDrag(Vec3 p) {
    notifyPicker(*this, "SetHue", p.x);
}

void ColorSaturationBrightnessPicker::describe(TypeBuilder<ColorSaturationBrightnessPicker>& t) {
    t.op("SetColor", &ColorSaturationBrightnessPicker::SetColor)
        .op("OnDrag", &ColorSaturationBrightnessPicker::OnDrag)
        .op("SetHue", &ColorSaturationBrightnessPicker::SetHue);
    t.field("background", [](const ColorSaturationBrightnessPicker& p) {
        return p.backgroundMaterial ? fieldOf(p.backgroundMaterial->color()) : FieldValue::ofText("none");
    });
}
void ColorSaturationBrightnessPicker::SetColor(Color c) {
    SetHue(c.r);
    notifySelf(*this, "SetDragPoint", Vec3{c.g, c.b, 0});
}
void ColorSaturationBrightnessPicker::OnDrag(Vec3 p) {
    notifyPicker(*this, "SetSaturationBrightness", Vec2{p.x, p.y});
}
// Shows the pure hue, whatever saturation and brightness are chosen. A drag on the hue bar arrives
// here too, since its SetHue goes to the whole picker.
void ColorSaturationBrightnessPicker::SetHue(float h) {
    if (backgroundMaterial) backgroundMaterial->setColor(HsvColor::toRgba(Color{h, 1, 1, 1}));
}

// --- Draggable ---

void Draggable::describe(TypeBuilder<Draggable>& t) {
    t.op("SetDragPoint", &Draggable::SetDragPoint)
        .op("SetThumbPosition", &Draggable::SetThumbPosition)
        .op("SetPaintPurchaseFalse", &Draggable::SetPaintPurchaseFalse);
    t.field("dragging", &Draggable::dragging).field("fixX", &Draggable::fixX).field("fixY", &Draggable::fixY);
    t.field("value", [](const Draggable& d) {
        SceneObject* th = d.thumb.get();
        return th ? fieldOf(d.valueAt(th->transform().localPosition)) : FieldValue::ofText("none");
    });
}

void Draggable::boxOf(Vec3& min, Vec3& size) const {
    const Transform& t = object()->transform();
    size = t.localScale;
    min = t.localPosition - size * 0.5f;
}

// Values run against the axes: the low edge is 1, the high edge 0. With min.x -1 and width 2, a
// thumb at 0.5 gives 1 - 1.5 / 2 = 0.25. Y is divided by the width as well, so it spans exactly 0
// to 1 only on a box as tall as it is wide. The floor on w prevents division by zero.
Vec3 Draggable::valueAt(Vec3 t) const {
    Vec3 min, size;
    boxOf(min, size);
    float w = std::max(size.x, 1e-6f);
    return Vec3{1, 1, 1} - (t - min) * (1.0f / w);
}

void Draggable::SetThumbPosition(Vec3 q) {
    SceneObject* th = thumb.get();
    if (!th) return;
    Vec3& at = th->transform().localPosition;
    at = Vec3{fixX ? at.x : q.x, fixY ? at.y : q.y, at.z};
}

// The inverse of valueAt, so the two must change together: 0.25 with min.x -1 and width 2 gives
// 0.75 * 2 - 1 = 0.5. No OnDrag is sent, so placing a thumb is not a new choice.
void Draggable::SetDragPoint(Vec3 p) {
    Vec3 min, size;
    boxOf(min, size);
    SetThumbPosition((Vec3{1, 1, 1} - p) * size.x + min);
}

void Draggable::SetPaintPurchaseFalse() {
    if (CarCustomizationManager* car = CarCustomizationManager::_instance.get()) {
        car->fullBodyPaintPurchased = false;
        car->bodyPaintPurchased = false;
        car->carTopPaintPurchased = false;
        car->carEnginePaintPurchased = false;
    }
}

// The bar and the square both test the same press; comparing the hit with this object lets only
// the one struck start a drag.
bool Draggable::hitByPointer(Vec2 screen) const {
    Vec3 origin, dir;
    if (!pointerRay(engine(), screen, origin, dir)) return false;
    RaycastHit hit;
    return PhysicsWorld::of(engine()).raycast(origin, dir, hit, kRayReach) && hit.object == object();
}

// The pointer's ray meets the plane of the bar or square; the point in the root's frame.
bool Draggable::pointerOnPlane(Vec2 screen, Vec3& local) const {
    Vec3 origin, dir;
    if (!pointerRay(engine(), screen, origin, dir)) return false;
    const Transform& t = object()->transform();
    Vec3 n = t.rotation().rotate(Vec3{0, 0, 1});
    float d = dir.dot(n);
    // A ray almost parallel to the plane has no usable meeting point, and the division would throw
    // it far away.
    if (std::fabs(d) < 1e-6f) return false;
    float s = (t.position() - origin).dot(n) / d;
    if (s < 0) return false;
    Vec3 world = origin + dir * s;
    SceneObject* root = object()->parent();
    // The box and the thumb are placed in the parent's frame, so the point must be brought into it
    // before they are compared.
    local = root ? root->transform().inverseTransformPoint(world) : world;
    return true;
}

// Follows the first touch only. The press decides whether this object is dragged and returns, so
// the thumb does not move until a later update.
void Draggable::update() {
    const auto& touches = engine().input().touches();
    if (touches.empty()) return;
    const Touch& p = touches.front();
    if (p.phase == TouchPhase::Began) {
        // A press that a button, a page or an ad over the picker takes is not the picker's.
        if (UiSystem::takesPress(engine(), p.position)) {
            dragging = false;
            return;
        }
        // Any other press while a zone page is open makes the zone an unbought preview.
        CustomisationUI* ui = CustomisationUI::_instance.get();
        PaintCustomize* shop = PaintCustomize::_instance.get();
        CarCustomizationManager* car = CarCustomizationManager::_instance.get();
        if (ui) {
            // Clearing the flag is what makes CustomisationUI::PaintBackBtnClicked call the zone's
            // restore method when the page is left. The shop and the car manager may each be
            // absent.
            auto mark = [&](Handle<SceneObject> PaintCustomize::*footer,
                            bool CarCustomizationManager::*flag) {
                if (shop) setActive(shop->*footer, true);
                if (car) car->*flag = false;
            };
            switch (ui->paintType) {
                case PaintType::fullbody:
                    mark(&PaintCustomize::fullbodyCustomizeFooter,
                         &CarCustomizationManager::fullBodyPaintPurchased);
                    break;
                case PaintType::carbody:
                    mark(&PaintCustomize::bodyCustomizeFooter, &CarCustomizationManager::bodyPaintPurchased);
                    break;
                case PaintType::CarTop:
                    mark(&PaintCustomize::topCustomizeFooter, &CarCustomizationManager::carTopPaintPurchased);
                    break;
                case PaintType::engineDoor:
                    mark(&PaintCustomize::engineDoorCustomizeFooter,
                         &CarCustomizationManager::carEnginePaintPurchased);
                    break;
                default:
                    break;
            }
            if (ui->customizeType == CustomizeType::LED)
                if (LED_Customize* led = LED_Customize::_instance.get()) setActive(led->footer, true);
        }
        dragging = hitByPointer(p.position);
        // The garage camera stays put while a thumb is dragged.
        if (dragging)
            if (CameraControllesAssaults* cam = CameraControllesAssaults::myScript.get())
                cam->Ignorenow = true;
        return;
    }
    // Every Draggable sees the touch end, but only the one that took the drag gives the camera
    // back.
    if (p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled) {
        if (dragging)
            if (CameraControllesAssaults* cam = CameraControllesAssaults::myScript.get())
                cam->Ignorenow = false;
        dragging = false;
        return;
    }
    if (!dragging) return;
    Vec3 q;
    if (!pointerOnPlane(p.position, q)) return;
    Vec3 min, size;
    boxOf(min, size);
    // The plane has no edges, so a finger can slide past the box; clamping holds the thumb at the
    // border while the drag goes on. std::clamp needs ordered bounds, so the scale must not be
    // negative.
    q = Vec3{std::clamp(q.x, min.x, min.x + size.x), std::clamp(q.y, min.y, min.y + size.y),
             std::clamp(q.z, min.z, min.z + size.z)};
    SetThumbPosition(q);
    // Read back from the thumb and not from q, because a fixed axis did not follow q.
    if (SceneObject* th = thumb.get()) notifySelf(*this, "OnDrag", valueAt(th->transform().localPosition));
}

// --- receivers ---

#define SKID_RECEIVER_BODY(T, method)                                                               \
    SKID_REGISTER_COMPONENT(T)                                                                      \
    Handle<T> T::_instance;                                                                         \
    void T::OnColorChange(Color hsb) {                                                              \
        color = mycolor = HsvColor::toRgba(hsb);                                                    \
        if (CarCustomizationManager* car = CarCustomizationManager::_instance.get()) car->method(); \
    }                                                                                               \
    void T::describe(TypeBuilder<T>& t) {                                                           \
        t.op("OnColorChange", &T::OnColorChange);                                                   \
        t.field("mycolor", &T::mycolor);                                                            \
        t.instance(&T::_instance);                                                                  \
    }
// The car's method takes no argument, so the receiver stores the RGB colour before calling it.
SKID_RECEIVER_BODY(CarFullBodyColorReceiver, SetCarFullBodyColor)
SKID_RECEIVER_BODY(CarBodyColorReceiver, SetCarBodyColor)
SKID_RECEIVER_BODY(CarTopColorReceiver, SetCarTopColor)
SKID_RECEIVER_BODY(CarEngineDoorColorReceiver, SetCarEngineDoorColor)
SKID_RECEIVER_BODY(CarLEDDoorColorReceiver, SetCarLEDColor)
#undef SKID_RECEIVER_BODY

}  // namespace skid
