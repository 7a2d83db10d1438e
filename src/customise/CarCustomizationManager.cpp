/*
 * Repaints one car and layers vinyls on it through its own material clones. start() clones the
 * materials, records their colours in shown_, then replays the saved purchases. After that a page
 * previews a colour through apply() with keep off, which leaves shown_ alone. Saving goes through
 * keep(), which stores the colour as HSB, paints it and updates shown_; leaving the page goes
 * through restore(), which picks between the stored HSB, shown_ and the default. Vinyls never
 * alter the paint material, they only swap what sits in slots 0 and 1 of the body, top and engine
 * door renderers. The start-up path indexes by carNum, while the page paths index the garage's
 * arrays by CarSelectionHandler::carIndex.
 */
#include "customise/CarCustomizationManager.h"

#include <cmath>
#include <utility>

#include "content/CarTable.h"
#include "content/CarTemplates.h"
#include "content/VinylArt.h"
#include "customise/ButtonScrollManager.h"
#include "customise/ColorPicker.h"
#include "customise/ColorPickerData.h"
#include "customise/HsvColor.h"
#include "customise/TintAndStance.h"
#include "garage/CarSelectionHandler.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/store/PreferenceStore.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleTuning.h"
#include "state/GameEnums.h"
#include "state/PreferenceArrays.h"

namespace skid {

SKID_REGISTER_COMPONENT(CarCustomizationManager)

Handle<CarCustomizationManager> CarCustomizationManager::_instance;

namespace {

// Reads a per-car array without trusting the index: a negative index, or one past the end, gives
// the fallback. The sign is tested before the cast, because -1 as size_t would become a huge
// number.
template <class T>
T entry(const std::vector<T>& v, int i, T fallback = T{}) {
    return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : fallback;
}
// The same bounds rule for bool arrays, with a car outside the array counting as false.
bool flag(const std::vector<bool>& v, int i) {
    return i >= 0 && size_t(i) < v.size() && v[size_t(i)];
}
// The mark of a colour that was never stored. Alpha is part of the test because black also has
// zero hue, saturation and brightness, so only a non-zero alpha tells a stored black from an unset
// field.
bool allZero(const Color& c) {
    return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0;
}
// Within what the saved game's 8 bits a channel and the HSB round trip lose.
bool sameColour(Color a, Color b) {
    // About 0.0059, so channels one 8-bit step apart (0.0039) still match and channels two steps
    // apart (0.0078) do not. Alpha is left out of the comparison.
    constexpr float kSlack = 1.5f / 255.0f;
    return std::fabs(a.r - b.r) <= kSlack && std::fabs(a.g - b.g) <= kSlack && std::fabs(a.b - b.b) <= kSlack;
}
// The length passed to each saved per-car array read in ApplySavedLook. A car index beyond what
// comes back falls to the default given to entry().
constexpr int32_t kCars = 20;

}  // namespace

void CarCustomizationManager::describe(TypeBuilder<CarCustomizationManager>& t) {
    // The strings are the names these methods are looked up by, so renaming a method here does not
    // have to change its string, but changing the string changes the name that callers must use.
    t.op("SetCarFullBodyColor", &CarCustomizationManager::SetCarFullBodyColor)
        .op("SetCarBodyColor", &CarCustomizationManager::SetCarBodyColor)
        .op("SetCarTopColor", &CarCustomizationManager::SetCarTopColor)
        .op("SetCarEngineDoorColor", &CarCustomizationManager::SetCarEngineDoorColor)
        .op("SetCarLEDColor", &CarCustomizationManager::SetCarLEDColor)
        .op("SaveCarFullBodyColor", &CarCustomizationManager::SaveCarFullBodyColor)
        .op("SaveCarBodyColor", &CarCustomizationManager::SaveCarBodyColor)
        .op("SaveCarTopColor", &CarCustomizationManager::SaveCarTopColor)
        .op("SaveCarEngineDoorColor", &CarCustomizationManager::SaveCarEngineDoorColor)
        .op("SaveCarLEDColor", &CarCustomizationManager::SaveCarLEDColor)
        .op("SaveCarFullbodyInitialColor", &CarCustomizationManager::SaveCarFullbodyInitialColor)
        .op("SaveBodyInitialCarColor", &CarCustomizationManager::SaveBodyInitialCarColor)
        .op("SaveCarTopInitialColor", &CarCustomizationManager::SaveCarTopInitialColor)
        .op("SaveCarEngineInitialColor", &CarCustomizationManager::SaveCarEngineInitialColor)
        .op("SavePrevCarFullBodyColor", &CarCustomizationManager::SavePrevCarFullBodyColor)
        .op("SavePrevCarBodyColor", &CarCustomizationManager::SavePrevCarBodyColor)
        .op("SavePrevCarTopColor", &CarCustomizationManager::SavePrevCarTopColor)
        .op("SavePrevCarEngineColor", &CarCustomizationManager::SavePrevCarEngineColor)
        .op("SavePrevLEDColor", &CarCustomizationManager::SavePrevLEDColor)
        .op("SavePrevTintValue", &CarCustomizationManager::SavePrevTintValue)
        .op("SetCarColors", &CarCustomizationManager::SetCarColors)
        .op("ApplySavedLook", &CarCustomizationManager::ApplySavedLook)
        .op("FitRecordedVinyls", &CarCustomizationManager::FitRecordedVinyls)
        .op("SetEmptyMaterial", &CarCustomizationManager::SetEmptyMaterial)
        .op("CreateVinylMaterial", &CarCustomizationManager::CreateVinylMaterial)
        .op("CreateCamouflageVinylMaterial", &CarCustomizationManager::CreateCamouflageVinylMaterial)
        .op("SaveVinylMaterial", &CarCustomizationManager::SaveVinylMaterial)
        .op("SaveCamouflageVinylMaterial", &CarCustomizationManager::SaveCamouflageVinylMaterial)
        .op("SavePrevPlainVinylMaterial", &CarCustomizationManager::SavePrevPlainVinylMaterial)
        .op("SavePrevCamouflageMaterial", &CarCustomizationManager::SavePrevCamouflageMaterial)
        .op("SetCarTattoos", &CarCustomizationManager::SetCarTattoos);
    t.field("carNum", &CarCustomizationManager::carNum)
        .field("bodyPaintPurchased", &CarCustomizationManager::bodyPaintPurchased)
        .field("fullBodyPaintPurchased", &CarCustomizationManager::fullBodyPaintPurchased)
        .field("carTopPaintPurchased", &CarCustomizationManager::carTopPaintPurchased)
        .field("carEnginePaintPurchased", &CarCustomizationManager::carEnginePaintPurchased)
        .field("camouflagePurchased", &CarCustomizationManager::camouflagePurchased)
        .field("plainVinylPurchased", &CarCustomizationManager::plainVinylPurchased)
        .field("prevTintval", &CarCustomizationManager::prevTintval)
        .field("saveBodyColor", &CarCustomizationManager::saveBodyColor)
        .field("saveLEDColor", &CarCustomizationManager::saveLEDColor);
    // What each part shows now, for checks: "bodyColor.r" and so on are not needed, the
    // colours read as "r g b a".
    auto colourOf = [](std::shared_ptr<Material> CarCustomizationManager::*m, const char* prop) {
        // The lambda holds on to the raw prop pointer, not a copy of the text, so colourOf must be
        // given string literals or something else that outlives the registration.
        return std::function<FieldValue(const CarCustomizationManager&)>(
            [m, prop](const CarCustomizationManager& c) {
                return (c.*m) ? fieldOf((c.*m)->color(prop)) : FieldValue::ofText("none");
            });
    };
    t.field("bodyColor", colourOf(&CarCustomizationManager::carBodyMat, "_Color"))
        .field("topColor", colourOf(&CarCustomizationManager::carTopMat, "_Color"))
        .field("engineDoorColor", colourOf(&CarCustomizationManager::carEngineDoorMat, "_Color"))
        .field("ledColor", colourOf(&CarCustomizationManager::car_LEDMat, "_Color"))
        .field("glassReflect", colourOf(&CarCustomizationManager::Car_WindowMat, "_ReflectColor"));
    // The materials in the body's two layers, by name ("paint", "empty" or the vinyl's).
    auto layer = [](size_t slot) {
        // Slot 0 is the base and slot 1 the overlay. Materials are matched by pointer, so "paint"
        // means this car's own clone and not merely one with the same name. A camouflage reports
        // its name in both slots, since it fills both.
        return std::function<FieldValue(const CarCustomizationManager&)>(
            [slot](const CarCustomizationManager& c) {
                Renderer* r = c.renderer(Body);
                if (!r || slot >= r->materialCount() || !r->sharedMaterial(slot))
                    return FieldValue::ofText("");
                const auto& m = r->sharedMaterial(slot);
                if (m == c.carBodyMat) return FieldValue::ofText("paint");
                if (m == c.emptyMaterial) return FieldValue::ofText("empty");
                return FieldValue::ofText(m->name);
            });
    };
    // -1 stands for a car without a glass material. One channel is enough because applyTint writes
    // the same value to red, green and blue.
    t.field("glassTint", [](const CarCustomizationManager& c) {
        return FieldValue::ofNumber(c.Car_WindowMat ? c.Car_WindowMat->color("_ReflectColor").r : -1);
    });
    // The car's stance as the vehicle has it.
    t.field("frontCamber", [](const CarCustomizationManager& c) {
        auto* v = c.object()->getComponent<VehicleController>();
        return FieldValue::ofNumber(v ? v->camber(true) : -1);
    });
    t.field("rearSuspension", [](const CarCustomizationManager& c) {
        auto* v = c.object()->getComponent<VehicleController>();
        return FieldValue::ofNumber(v ? v->suspensionDistance(false) : -1);
    });
    t.field("bodyBase", layer(0)).field("bodyOverlay", layer(1));
    // Where a part's colour comes from, for checks: "default", a zone's swatch, or "other".
    auto shows = [](Part p) {
        return std::function<FieldValue(const CarCustomizationManager&)>(
            [p](const CarCustomizationManager& c) {
                const auto& m = p == Body     ? c.carBodyMat
                                : p == Top    ? c.carTopMat
                                : p == Engine ? c.carEngineDoorMat
                                              : c.car_LEDMat;
                if (!m) return FieldValue::ofText("none");
                auto near = [](Color a, Color b) {
                    // Tighter than sameColour: 0.002 is about half an 8-bit step, and alpha must
                    // match too, so colours a single step apart are told apart.
                    return std::fabs(a.r - b.r) < 0.002f && std::fabs(a.g - b.g) < 0.002f &&
                           std::fabs(a.b - b.b) < 0.002f && std::fabs(a.a - b.a) < 0.002f;
                };
                Color now = m->color();
                // The LED strip has no default colour, so for Led this holds the engine door's
                // value. The p != Led test below keeps that value from being used.
                Color def = p == Body ? c.prevBodyColor : p == Top ? c.prevCarTopColor : c.prevCarEngineColor;
                if (p != Led && near(now, def)) return FieldValue::ofText("default");
                const std::pair<const char*, const Handle<SceneObject>*> swatches[] = {
                    {"fullbody", &c.CarFullBodyColorIndicator},
                    {"body", &c.CarBodyColorIndicator},
                    {"top", &c.CarTopColorIndicator},
                    {"engineDoor", &c.CarEngineDoorColorIndicator},
                    {"led", &c.carLEDColorIndicator}};
                for (const auto& [name, h] : swatches)
                    if (SceneObject* o = h->get())
                        if (Renderer* r = o->getComponent<Renderer>();
                            r && r->sharedMaterial(0) && near(now, r->sharedMaterial(0)->color()))
                            return FieldValue::ofText(name);
                // The colour the saved game holds for it.
                const LookZone zone = p == Body     ? LookZone::Body
                                      : p == Top    ? LookZone::Top
                                      : p == Engine ? LookZone::EngineDoor
                                                    : LookZone::Led;
                if (auto bought = SavedLook::colour(zone, c.carNum); bought && near(now, *bought))
                    return FieldValue::ofText("bought");
                if (near(now, Color{0, 0, 0, 1})) return FieldValue::ofText("black");
                if (near(now, Color{0, 0, 0, 0})) return FieldValue::ofText("clear");
                return FieldValue::ofText("other");
            });
    };
    t.field("bodyShows", shows(Body))
        .field("topShows", shows(Top))
        .field("engineDoorShows", shows(Engine))
        .field("ledShows", shows(Led));
    t.instance(&CarCustomizationManager::_instance);
}

void CarCustomizationManager::awake() {
    _instance = this;
}

// Null when the part is missing from this car or has no renderer, and callers check for it. Any
// value other than Body, Top or Engine is taken as the LED strip.
Renderer* CarCustomizationManager::renderer(Part p) const {
    const Handle<SceneObject>* o = p == Body     ? &Car_body
                                   : p == Top    ? &Car_Top
                                   : p == Engine ? &Car_EngineDoor
                                                 : &Car_LED;
    SceneObject* obj = o->get();
    return obj ? obj->getComponent<Renderer>() : nullptr;
}

void CarCustomizationManager::start() {
    // The car's own entry: the shown car in the garage and in gameplay, and the car a test lot
    // was asked for.
    carNum = templateIndex >= 0 ? templateIndex : CarSelectionHandler::carIndex;
    // Without the picker data, as in a scene that has no colour pages, the swatch handles keep
    // what they had. An empty handle makes swatchColor return all zeros.
    if (ColorPickerData* data = ColorPickerData::_Instance.get()) {
        CarBodyColorIndicator = entry(data->carBodyColorIndicatorAry, carNum);
        CarFullBodyColorIndicator = entry(data->carFullBodyColorIndicatorAry, carNum);
        CarEngineDoorColorIndicator = entry(data->carEngineDoorColorIndicatorAry, carNum);
        CarTopColorIndicator = entry(data->carTopColorIndicatorAry, carNum);
        carLEDColorIndicator = entry(data->carLEDColorIndicatorAry, carNum);
    }
    // Own copies, so that painting this car never touches another car of the same model.
    auto own = [](const Handle<SceneObject>& part, std::shared_ptr<Material>& out) {
        SceneObject* o = part.get();
        Renderer* r = o ? o->getComponent<Renderer>() : nullptr;
        // A part that is missing or has no material leaves its member null. apply(), applyTint()
        // and setLayers() skip null materials, so a car may lack a part.
        if (!r || !r->sharedMaterial(0)) return;
        out = r->sharedMaterial(0)->clone();
        r->setSharedMaterial(out, 0);
    };
    own(Car_body, carBodyMat);
    own(Car_Top, carTopMat);
    own(Car_EngineDoor, carEngineDoorMat);
    own(Car_Window, Car_WindowMat);
    own(Car_LED, car_LEDMat);
    // Seeds shown_ with the model's own colours before any saved paint goes on, so a zone that was
    // never bought still has a colour to return to. This has to follow the cloning above, as it
    // reads the clones.
    for (Part p : {Body, Top, Engine, Led}) {
        const auto& m = p == Body     ? carBodyMat
                        : p == Top    ? carTopMat
                        : p == Engine ? carEngineDoorMat
                                      : car_LEDMat;
        shown_[p] = m ? m->color() : Color::clear();
    }
    // The body's original second material serves as the blank overlay for all three painted parts.
    // It must be taken before ApplySavedLook, which can put a vinyl in that slot.
    if (!emptyMaterial)
        if (Renderer* r = renderer(Body); r && r->materialCount() > 1) emptyMaterial = r->sharedMaterial(1);
    // The saved game is read here rather than the garage's copies, which a car made in the
    // garage's first frames (or straight into gameplay) would find not yet loaded.
    ApplySavedLook();
}

void CarCustomizationManager::update() {
    // In the gameplay scene the strip goes dark in the air. The play-area display is found by
    // its type name, so the garage runs without it.
    static const TypeInfo* playarea = TypeRegistry::find("Playarea");
    // The static is shared by all cars and set on the first update. While it is null the lookup is
    // repeated each frame, so a type registered later is still picked up.
    if (!playarea) playarea = TypeRegistry::find("Playarea");
    // A type can be registered without a live instance to read, so both the accessor here and the
    // object it returns below are checked.
    if (!playarea || !playarea->liveInstance) return;
    const Field* inAir = playarea->findField("isinair");
    Component* live = playarea->liveInstance();
    SceneObject* led = Car_LED.get();
    if (!inAir || !live || !led) return;
    bool airborne = inAir->get(live).number != 0;
    // The strip should be active exactly when the car is not airborne, so equal values mean it is
    // in the wrong state. On the ground (false) with the strip off (false), it is switched on.
    // Otherwise setActive is not called.
    if (led->activeSelf() == airborne) led->setActive(!airborne);
}

// Colours the clone itself, so the change shows wherever that clone is fitted. Under a camouflage,
// slot 0 holds another material, and the new paint appears only once setLayers puts the clone
// back. With keep false shown_ stays as it was, which is what lets a preview be undone.
void CarCustomizationManager::apply(Part p, Color rgba, bool keep) {
    const auto& m = p == Body     ? carBodyMat
                    : p == Top    ? carTopMat
                    : p == Engine ? carEngineDoorMat
                                  : car_LEDMat;
    if (!m) return;
    m->setColor(rgba);
    if (keep) shown_[p] = rgba;
}

// The result is HSB despite the plain Color type, so callers convert it with toRgba before
// painting. A missing swatch gives all zeros, the same pattern that marks an unset kept colour.
Color CarCustomizationManager::swatchColor(const Handle<SceneObject>& swatch) const {
    SceneObject* o = swatch.get();
    Renderer* r = o ? o->getComponent<Renderer>() : nullptr;
    if (!r || !r->sharedMaterial(0)) return {0, 0, 0, 0};
    return HsvColor::fromRgba(r->sharedMaterial(0)->color());
}

// --- live colours ---

void CarCustomizationManager::SetCarFullBodyColor() {
    // The receiver's colour is used as RGBA directly, with no HSB step. If no receiver exists the
    // car keeps its present look.
    if (CarFullBodyColorReceiver* r = CarFullBodyColorReceiver::_instance.get())
        for (Part p : {Body, Top, Engine}) apply(p, r->mycolor, false);
}
void CarCustomizationManager::SetCarBodyColor() {
    if (CarBodyColorReceiver* r = CarBodyColorReceiver::_instance.get()) apply(Body, r->mycolor, false);
}
void CarCustomizationManager::SetCarTopColor() {
    if (CarTopColorReceiver* r = CarTopColorReceiver::_instance.get()) apply(Top, r->mycolor, false);
}
void CarCustomizationManager::SetCarEngineDoorColor() {
    if (CarEngineDoorColorReceiver* r = CarEngineDoorColorReceiver::_instance.get())
        apply(Engine, r->mycolor, false);
}
void CarCustomizationManager::SetCarLEDColor() {
    if (CarLEDDoorColorReceiver* r = CarLEDDoorColorReceiver::_instance.get()) apply(Led, r->mycolor, false);
}

// --- kept colours ---

// A kept colour is the swatch's as the saved game holds it, so it looks the same after a restart.
void CarCustomizationManager::keep(Part p, Color rgba) {
    // Stored as HSB but painted as the RGBA passed in, so the paint on the car does not go through
    // another conversion.
    const Color hsb = HsvColor::fromRgba(rgba);
    switch (p) {
        case Body:
            saveBodyColor = hsb;
            break;
        case Top:
            saveTopColor = hsb;
            break;
        case Engine:
            saveEngineDoorColor = hsb;
            break;
        default:
            saveLEDColor = hsb;
            break;
    }
    apply(p, rgba, true);
}

void CarCustomizationManager::SaveCarFullBodyColor() {
    // Rounded to the saved game's precision before use, so the colour now on the car equals the
    // one read back later. Keeping it for each of the three parts also overwrites their
    // single-zone colours, so leaving a single-zone page later returns to the full-body colour.
    const Color c = SavedLook::quantised(HsvColor::toRgba(swatchColor(CarFullBodyColorIndicator)));
    saveFullBodyColor = HsvColor::fromRgba(c);
    for (Part p : {Body, Top, Engine}) keep(p, c);
}
void CarCustomizationManager::SaveCarBodyColor() {
    keep(Body, SavedLook::quantised(HsvColor::toRgba(swatchColor(CarBodyColorIndicator))));
}
void CarCustomizationManager::SaveCarTopColor() {
    keep(Top, SavedLook::quantised(HsvColor::toRgba(swatchColor(CarTopColorIndicator))));
}
void CarCustomizationManager::SaveCarEngineDoorColor() {
    keep(Engine, SavedLook::quantised(HsvColor::toRgba(swatchColor(CarEngineDoorColorIndicator))));
}
void CarCustomizationManager::SaveCarLEDColor() {
    keep(Led, SavedLook::quantised(HsvColor::toRgba(swatchColor(carLEDColorIndicator))));
}

// Puts the defaults on and records them in shown_, but does not touch the stored HSB colours.
// keptColour therefore reports the default from here on.
void CarCustomizationManager::SaveCarFullbodyInitialColor() {
    apply(Body, prevBodyColor, true);
    apply(Top, prevCarTopColor, true);
    apply(Engine, prevCarEngineColor, true);
}
void CarCustomizationManager::SaveBodyInitialCarColor() {
    apply(Body, prevBodyColor, true);
}
void CarCustomizationManager::SaveCarTopInitialColor() {
    apply(Top, prevCarTopColor, true);
}
void CarCustomizationManager::SaveCarEngineInitialColor() {
    apply(Engine, prevCarEngineColor, true);
}

// A painted car puts its kept colour back. A zone with nothing kept in this car object's life
// would come back black and see-through; it shows what it showed before the preview instead.
void CarCustomizationManager::restore(Part p, const Color& kept, Color fallback) {
    // A car not marked as painted goes back to its default, even if a kept colour is set. The mark
    // comes from the garage's array for the selected car.
    if (!flag(CarSelectionHandler::firstTimeCarPainted, CarSelectionHandler::carIndex)) {
        apply(p, fallback, true);
        return;
    }
    // shown_ still holds the colour from before the preview, because previews call apply with keep
    // false.
    apply(p, allZero(kept) ? shown_[p] : HsvColor::toRgba(kept), true);
}

void CarCustomizationManager::SavePrevCarFullBodyColor() {
    // If no full-body colour was kept, each part falls back to its own shown_ entry, so a car with
    // a red body and a black roof gets both back rather than one colour all over.
    restore(Body, saveFullBodyColor, prevBodyColor);
    restore(Top, saveFullBodyColor, prevCarTopColor);
    restore(Engine, saveFullBodyColor, prevCarEngineColor);
}
void CarCustomizationManager::SavePrevCarBodyColor() {
    restore(Body, saveBodyColor, prevBodyColor);
}
void CarCustomizationManager::SavePrevCarTopColor() {
    restore(Top, saveTopColor, prevCarTopColor);
}
void CarCustomizationManager::SavePrevCarEngineColor() {
    restore(Engine, saveEngineDoorColor, prevCarEngineColor);
}

void CarCustomizationManager::SavePrevLEDColor() {
    // The LED has its own purchase flag, separate from the paint one. A strip that was not bought
    // goes to opaque black, as it has no default colour to return to.
    if (flag(CarSelectionHandler::ledValues, CarSelectionHandler::carIndex))
        apply(Led, allZero(saveLEDColor) ? shown_[Led] : HsvColor::toRgba(saveLEDColor), true);
    else
        apply(Led, Color{0, 0, 0, 1}, true);
}

void CarCustomizationManager::applyTint(float v) {
    // Maps 0..100 to a grey of 0..1, so 85 gives 0.85 in each channel. The value is not clamped,
    // so callers keep it in range.
    if (Car_WindowMat) Car_WindowMat->setColor("_ReflectColor", Color{v / 100, v / 100, v / 100, 1});
}

void CarCustomizationManager::SavePrevTintValue() {
    // Reads the garage's copy of the tint values, whereas ApplySavedLook reads the saved game.
    // Both use 85 for a car without an entry.
    prevTintval = float(entry(WindowTintCustomize::windowTintvalues, CarSelectionHandler::carIndex, 85));
    applyTint(prevTintval);
}

const Handle<SceneObject>& CarCustomizationManager::swatchOf(LookZone zone) const {
    // Led leaves the switch and shares the final return, so any unexpected value also gets the LED
    // swatch. The function returns a reference to a member, which stays valid as long as this
    // component does.
    switch (zone) {
        case LookZone::FullBody:
            return CarFullBodyColorIndicator;
        case LookZone::Body:
            return CarBodyColorIndicator;
        case LookZone::Top:
            return CarTopColorIndicator;
        case LookZone::EngineDoor:
            return CarEngineDoorColorIndicator;
        case LookZone::Led:
            break;
    }
    return carLEDColorIndicator;
}

Color CarCustomizationManager::keptColour(LookZone zone) const {
    switch (zone) {
        case LookZone::FullBody:
        // A full body has no single colour of its own once the parts differ, so the body's stands
        // for it.
        case LookZone::Body:
            return shown_[Body];
        case LookZone::Top:
            return shown_[Top];
        case LookZone::EngineDoor:
            return shown_[Engine];
        case LookZone::Led:
            break;
    }
    return shown_[Led];
}

void CarCustomizationManager::showKeptOnSwatch(LookZone zone) {
    SceneObject* o = swatchOf(zone).get();
    Renderer* r = o ? o->getComponent<Renderer>() : nullptr;
    if (!r || !r->sharedMaterial(0)) return;
    Color rgba = keptColour(zone);
    // A kept colour can be see-through, such as the clear one recorded for a part without a
    // material. The swatch is made opaque so that it stays visible.
    rgba.a = 1;
    r->sharedMaterial(0)->setColor(rgba);
    if (auto* swatch = o->getComponent<ColorIndicator>()) {
        // The indicator works in HSB while the material takes RGBA. Its colour is set before the
        // picker is told, so both hold the same value when the picker responds.
        swatch->color = HsvColor::fromRgba(rgba);
        notifyPicker(*swatch, "SetColor", swatch->color);
    }
}

bool CarCustomizationManager::previewIsKept(LookZone zone) const {
    const Color preview = HsvColor::toRgba(swatchColor(swatchOf(zone)));
    // Compared with some slack, as the swatch has been through RGBA to HSB and back and seldom
    // returns bit for bit.
    if (zone != LookZone::FullBody) return sameColour(preview, keptColour(zone));
    // A full-body sale is redundant only if all three parts already match. With a red body and a
    // black roof, a red preview still changes the roof, so this returns false.
    for (Part p : {Body, Top, Engine})
        if (!sameColour(preview, shown_[p])) return false;
    return true;
}

// Each part shows the colour it was last bought in (a full-body sale counts for all three);
// the per-car flag says the full body was bought last. Parts never bought take their default
// colour once any paint has been sold.
void CarCustomizationManager::SetCarColors() {
    const int car = carNum;
    // Both conditions must hold, and a full-body colour must actually be saved. Otherwise control
    // falls through to the separate zones below.
    if (SavedLook::fullyColored(car) && flag(CarSelectionHandler::fullBodyPaintPurchase, car))
        if (auto full = SavedLook::colour(LookZone::FullBody, car)) {
            saveFullBodyColor = HsvColor::fromRgba(*full);
            for (Part p : {Body, Top, Engine}) keep(p, *full);
            return;
        }
    // When this is false and a zone has no saved colour, the part is not touched and keeps the
    // colour of the cloned material.
    const bool painted = Prefs::store().getInt(GameEnums::gameSession) == 1;
    const std::pair<Part, LookZone> parts[] = {
        {Body, LookZone::Body}, {Top, LookZone::Top}, {Engine, LookZone::EngineDoor}};
    // Saved colours go through keep(), which fills the HSB fields used on leaving a page. Defaults
    // go through apply() alone, so those fields stay zero and the zone still counts as never
    // bought.
    for (const auto& [part, zone] : parts) {
        if (auto c = SavedLook::colour(zone, car))
            keep(part, *c);
        else if (painted)
            apply(part,
                  part == Body  ? prevBodyColor
                  : part == Top ? prevCarTopColor
                                : prevCarEngineColor,
                  true);
    }
}

void CarCustomizationManager::ApplySavedLook() {
    const int car = carNum;
    auto ints = [](const char* key, int32_t fallback) {
        return PreferenceArrays::GetIntArray(key, fallback, kCars);
    };
    auto floats = [](const char* key, float fallback) {
        return PreferenceArrays::GetFloatArray(key, fallback, kCars);
    };
    SetCarColors();
    // Needs both the purchase flag and a stored colour. If either is missing the strip keeps the
    // colour it was cloned with.
    if (entry(PreferenceArrays::GetBoolArray(GameEnums::ledPurchase, false, kCars), car, false))
        if (auto led = SavedLook::colour(LookZone::Led, car)) keep(Led, *led);
    prevTintval = float(entry(ints(GameEnums::windowTintValue, 85), car, 85));
    applyTint(prevTintval);
    // The purchase numbers count from 1, and 0 means none, so the fallback of 0 leaves a car with
    // plain paint.
    fitVinyls(entry(ints(GameEnums::plainVinlPurchase, 0), car, 0),
              entry(ints(GameEnums::camouflageVinlPurchase, 0), car, 0));
    // The vehicle may sit below this object, so the children are searched too. A car without one
    // still gets its paint, tint and vinyls, and only wheels and stance are skipped.
    if (auto* v = object()->getComponentInChildren<VehicleController>(true)) {
        VehicleTuning::changeWheels(v, entry(ints(GameEnums::wheelPurchasedIndex, 0), car, 0));
        CarSelectionHandler::fitStance(v, entry(floats(GameEnums::carCamberValues, 0.2f), car, 0.2f),
                                       entry(floats(GameEnums::carHeightValues, 50.0f), car, 50.0f));
    }
}

// --- vinyls ---

void CarCustomizationManager::setLayers(Part p, std::shared_ptr<Material> base,
                                        std::shared_ptr<Material> overlay) {
    Renderer* r = renderer(p);
    if (!r) return;
    // A null material means "leave this slot alone", not "clear it". Plain vinyls rely on this to
    // change the overlay and keep the base beneath.
    if (base) r->setSharedMaterial(std::move(base), 0);
    if (overlay) r->setSharedMaterial(std::move(overlay), 1);
}

// Vinyl `number` (from 1) of a list; null for 0 or a number the car has no design for.
std::shared_ptr<Material> CarCustomizationManager::vinyl(const std::vector<std::shared_ptr<Material>>& list,
                                                         int number) const {
    // With 12 designs, 1 gives index 0, 12 gives index 11, and 0 or 13 gives null. Callers treat
    // null as nothing to fit.
    if (number < 1 || size_t(number) > list.size()) return nullptr;
    return list[size_t(number - 1)];
}

void CarCustomizationManager::SetEmptyMaterial() {
    // Resets the base as well as the overlay, because a camouflage replaces the paint in slot 0.
    // Clearing the overlay alone would leave the camouflage on the car.
    setLayers(Body, carBodyMat, emptyMaterial);
    setLayers(Top, carTopMat, emptyMaterial);
    setLayers(Engine, carEngineDoorMat, emptyMaterial);
}

void CarCustomizationManager::CreateVinylMaterial() {
    // Position 0 yields no material, so nothing is changed and an earlier preview stays on. Taking
    // it off is the job of SetEmptyMaterial or FitRecordedVinyls.
    if (auto m = vinyl(carTattooMaterials, ButtonScrollManager::scrollIndex))
        for (Part p : {Body, Top, Engine}) setLayers(p, nullptr, m);
}

void CarCustomizationManager::CreateCamouflageVinylMaterial() {
    // The same material goes in both slots, covering the paint and any plain vinyl. The paint
    // clone is not lost, as carBodyMat and its siblings still own it.
    if (auto m = vinyl(camouflageMaterials, ButtonScrollManager::scrollIndex))
        for (Part p : {Body, Top, Engine}) setLayers(p, m, m);
}

void CarCustomizationManager::SaveVinylMaterial() {
    // A saved scroll index of 0 switches plain vinyls off, even if the purchase array holds a
    // design for this car. fitVinyls applies the same rule.
    if (Prefs::store().getInt(GameEnums::plainVinylScrollIndex) == 0) return;
    if (auto m = vinyl(carTattooMaterials,
                       entry(CarSelectionHandler::plainVinylPurchase, CarSelectionHandler::carIndex)))
        for (Part p : {Body, Top, Engine}) setLayers(p, nullptr, m);
}

void CarCustomizationManager::SaveCamouflageVinylMaterial() {
    if (auto m = vinyl(camouflageMaterials,
                       entry(CarSelectionHandler::camouflageVinylPurchase, CarSelectionHandler::carIndex)))
        for (Part p : {Body, Top, Engine}) setLayers(p, m, m);
}

// Leaving a list unbought takes its preview off and puts back what the car has bought, of
// either kind.
void CarCustomizationManager::SavePrevPlainVinylMaterial() {
    // The flag marks a purchase already made, in which case the fitted vinyl is left in place.
    if (!plainVinylPurchased) FitRecordedVinyls();
}
void CarCustomizationManager::SavePrevCamouflageMaterial() {
    if (!camouflagePurchased) FitRecordedVinyls();
}

void CarCustomizationManager::SetCarTattoos() {
    // Plain first, camouflage second: a car with both ends up with the camouflage in both slots.
    // Unlike FitRecordedVinyls this does not clear the layers first, so a car with neither keeps
    // what it shows.
    if (entry(CarSelectionHandler::plainVinylPurchase, CarSelectionHandler::carIndex) != 0)
        SaveVinylMaterial();
    if (entry(CarSelectionHandler::camouflageVinylPurchase, CarSelectionHandler::carIndex) != 0)
        SaveCamouflageVinylMaterial();
}

void CarCustomizationManager::FitRecordedVinyls() {
    // Uses the garage's arrays, so a purchase must be recorded there before this is called, or the
    // car goes back to its earlier vinyl.
    fitVinyls(entry(CarSelectionHandler::plainVinylPurchase, CarSelectionHandler::carIndex),
              entry(CarSelectionHandler::camouflageVinylPurchase, CarSelectionHandler::carIndex));
}

// Paint under an empty overlay, then the plain vinyl over it, then a camouflage over both.
void CarCustomizationManager::fitVinyls(int plain, int camouflage) {
    // Clearing first makes the result independent of any preview. With plain 3 and camouflage 0
    // the slots end as paint and carTattooMaterials[2]; with camouflage 2 both end as
    // camouflageMaterials[1], whatever the plain number.
    SetEmptyMaterial();
    if (plain != 0 && Prefs::store().getInt(GameEnums::plainVinylScrollIndex) != 0)
        if (auto m = vinyl(carTattooMaterials, plain))
            for (Part p : {Body, Top, Engine}) setLayers(p, nullptr, m);
    if (auto m = vinyl(camouflageMaterials, camouflage))
        for (Part p : {Body, Top, Engine}) setLayers(p, m, m);
}

// --- on every car template ---

void CarCustomizationManager::registerWithTemplates() {
    // The static initialiser runs on the first call only. A second decorator would add this
    // component to each car twice.
    static const bool once = [] {
        CarTemplates::addDecorator([](SceneObject& car, const CarEntry& e, int index) {
            auto* m = car.addComponent<CarCustomizationManager>();
            // Parts are found by object name, so these strings must match the car models. A name
            // that is not found leaves that part out of painting.
            m->Car_body = car.findDescendant("Car_body");
            m->Car_Top = car.findDescendant("Car_Top");
            m->Car_EngineDoor = car.findDescendant("Car_EngineDoor");
            m->Car_Window = car.findDescendant("Car_Window");
            m->Car_LED = car.findDescendant("Car_LED");
            // start() prefers this index to the garage's selection, so a car built for another
            // table entry loads its own purchases. The default colours below must also be in place
            // by then, because SetCarColors may apply them.
            m->templateIndex = index;
            m->prevBodyColor = e.colours.body;
            m->prevCarTopColor = e.colours.roof;
            m->prevCarEngineColor = e.colours.bonnet;
            VinylArt::materialsFor(e, index, m->carTattooMaterials, m->camouflageMaterials);
        });
        return true;
    }();
    (void)once;
}

}  // namespace skid
