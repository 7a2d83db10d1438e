/*
 * Paints one car and dresses it in vinyls. start() gives the car its own copies of its materials,
 * and until then the colour methods have nothing to act on. The SetCar colour methods preview a
 * picker's colour, the SaveCar ones keep the colour of a swatch, and the SavePrev ones undo a
 * preview; apply() serves them all and notes kept colours in shown_. Vinyls work on material slots
 * instead: 0 is the base and 1 the overlay of the body, top and engine door. What a car owns is
 * read from the per-car lists in CarSelectionHandler.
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
#include "state/GameEnums.h"

namespace skid {

SKID_REGISTER_COMPONENT(CarCustomizationManager)

Handle<CarCustomizationManager> CarCustomizationManager::_instance;

namespace {

// An index below zero or past the end gives the fallback, so a car without a record reads as 0 or
// an empty handle. The sign is tested before the cast, which would turn -1 into a huge number.
template <class T>
T entry(const std::vector<T>& v, int i, T fallback = T{}) {
    return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : fallback;
}
// An index outside the list reads as false, so a car without a record counts as not bought or not
// painted.
bool flag(const std::vector<bool>& v, int i) {
    return i >= 0 && size_t(i) < v.size() && v[size_t(i)];
}
// All zero is the mark for "nothing kept", the value swatchColor returns without a swatch. Alpha
// has to be zero as well, so a black with alpha 1 is not taken for the mark.
bool allZero(const Color& c) {
    return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0;
}
// Stored as text under one key with no car number in it, so the choice applies to whichever car
// reads it next. fullyColored() compares with the same spelling.
void setFullyColored(bool full) {
    Prefs::store().setString(GameEnums::isCarBodyFullyColored, full ? "true" : "false");
}
// Text other than "true", including a missing value, does not count as fully coloured.
bool fullyColored() {
    return Prefs::store().getString(GameEnums::isCarBodyFullyColored) == "true";
}

}  // namespace

void CarCustomizationManager::describe(TypeBuilder<CarCustomizationManager>& t) {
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
        // The lambda keeps the pointer to the property name, not a copy of the text, so pass
        // string literals. The member pointer lets one reader serve body, top, engine door, strip
        // and window.
        return std::function<FieldValue(const CarCustomizationManager&)>(
            [m, prop](const CarCustomizationManager& c) {
                // Reads "none" before start() has made the copies, or when the car lacks the part.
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
        return std::function<FieldValue(const CarCustomizationManager&)>(
            [slot](const CarCustomizationManager& c) {
                Renderer* r = c.renderer(Body);
                // A missing renderer, slot or material reads as empty text, which keeps it apart
                // from "empty", the material that stands for no vinyl.
                if (!r || slot >= r->materialCount() || !r->sharedMaterial(slot))
                    return FieldValue::ofText("");
                const auto& m = r->sharedMaterial(slot);
                // Compared by pointer, not by name: the paint is this car's own clone, so another
                // material with the same name is not mistaken for it.
                if (m == c.carBodyMat) return FieldValue::ofText("paint");
                if (m == c.emptyMaterial) return FieldValue::ofText("empty");
                return FieldValue::ofText(m->name);
            });
    };
    t.field("glassTint", [](const CarCustomizationManager& c) {
        // Red alone is enough, because applyTint writes the same value to red, green and blue; -1
        // stands for no window material.
        return FieldValue::ofNumber(c.Car_WindowMat ? c.Car_WindowMat->color("_ReflectColor").r : -1);
    });
    // The car's stance as the vehicle has it.
    t.field("frontCamber", [](const CarCustomizationManager& c) {
        // Here and in the next field, -1 stands for a car without a VehicleController.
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
                    // Kept colours go through HSV and back, which can shift a channel slightly, so
                    // an exact comparison could miss. Channels of 0.500 and 0.501 match, 0.500 and
                    // 0.503 do not.
                    return std::fabs(a.r - b.r) < 0.002f && std::fabs(a.g - b.g) < 0.002f &&
                           std::fabs(a.b - b.b) < 0.002f && std::fabs(a.a - b.a) < 0.002f;
                };
                Color now = m->color();
                Color def = p == Body ? c.prevBodyColor : p == Top ? c.prevCarTopColor : c.prevCarEngineColor;
                // The strip has no template colour, and the choice above hands it the engine
                // door's, so it must be left out of this test.
                if (p != Led && near(now, def)) return FieldValue::ofText("default");
                const std::pair<const char*, const Handle<SceneObject>*> swatches[] = {
                    {"fullbody", &c.CarFullBodyColorIndicator},
                    {"body", &c.CarBodyColorIndicator},
                    {"top", &c.CarTopColorIndicator},
                    {"engineDoor", &c.CarEngineDoorColorIndicator},
                    {"led", &c.carLEDColorIndicator}};
                // The first match wins: when the full-body and body swatches hold the same colour,
                // the answer is "fullbody". Changing the order of the table changes what is
                // reported.
                for (const auto& [name, h] : swatches)
                    if (SceneObject* o = h->get())
                        if (Renderer* r = o->getComponent<Renderer>();
                            r && r->sharedMaterial(0) && near(now, r->sharedMaterial(0)->color()))
                            return FieldValue::ofText(name);
                // Opaque black is what SavePrevLEDColor gives a strip that is not owned.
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
    // With several cars alive, the one that woke last is the one the shop pages reach.
    _instance = this;
}

// The last choice takes whatever is not Body, Top or Engine, so a new Part would be treated as the
// strip until it gets its own case. The result is null when the part or its Renderer is missing.
Renderer* CarCustomizationManager::renderer(Part p) const {
    const Handle<SceneObject>* o = p == Body     ? &Car_body
                                   : p == Top    ? &Car_Top
                                   : p == Engine ? &Car_EngineDoor
                                                 : &Car_LED;
    SceneObject* obj = o->get();
    return obj ? obj->getComponent<Renderer>() : nullptr;
}

void CarCustomizationManager::start() {
    // Taken once, so the swatches and SetCarColors stay with this number, while the SavePrev and
    // vinyl methods read carIndex afresh at each call.
    carNum = CarSelectionHandler::carIndex;
    if (ColorPickerData* data = ColorPickerData::_Instance.get()) {
        CarBodyColorIndicator = entry(data->carBodyColorIndicatorAry, carNum);
        CarFullBodyColorIndicator = entry(data->carFullBodyColorIndicatorAry, carNum);
        CarEngineDoorColorIndicator = entry(data->carEngineDoorColorIndicatorAry, carNum);
        CarTopColorIndicator = entry(data->carTopColorIndicatorAry, carNum);
        carLEDColorIndicator = entry(data->carLEDColorIndicatorAry, carNum);
    }
    // Written only when the key is absent, so a choice from an earlier session is kept.
    if (!Prefs::store().hasKey(GameEnums::isCarBodyFullyColored)) setFullyColored(false);
    // Own copies, so that painting this car never touches another car of the same model.
    auto own = [](const Handle<SceneObject>& part, std::shared_ptr<Material>& out) {
        SceneObject* o = part.get();
        Renderer* r = o ? o->getComponent<Renderer>() : nullptr;
        // A part without a material leaves its member null; apply() and applyTint() then skip it.
        if (!r || !r->sharedMaterial(0)) return;
        // Only slot 0 is cloned. Slot 1 holds shared vinyl or empty materials, which this class
        // swaps but does not recolour.
        out = r->sharedMaterial(0)->clone();
        r->setSharedMaterial(out, 0);
    };
    own(Car_body, carBodyMat);
    own(Car_Top, carTopMat);
    own(Car_EngineDoor, carEngineDoorMat);
    own(Car_Window, Car_WindowMat);
    own(Car_LED, car_LEDMat);
    // Runs after the copies exist, so that shown_ starts with the colours the car arrived in.
    // restore() falls back on these when a zone has no kept colour.
    for (Part p : {Body, Top, Engine, Led}) {
        const auto& m = p == Body     ? carBodyMat
                        : p == Top    ? carTopMat
                        : p == Engine ? carEngineDoorMat
                                      : car_LEDMat;
        shown_[p] = m ? m->color() : Color::clear();
    }
    // Slot 1 has to be read before a vinyl goes into it; read later, a design would be taken for
    // the empty layer. The body's material then serves the top and engine door as well.
    if (!emptyMaterial)
        if (Renderer* r = renderer(Body); r && r->materialCount() > 1) emptyMaterial = r->sharedMaterial(1);
    // Both delayed calls go by name, so renaming a method means changing the string here and in
    // describe() too. The saved colours come first, at 0.21, and the vinyls follow at 1.0.
    invoke("SetCarTattoos", 1.0);
    if (Prefs::store().getInt(GameEnums::gameSession) == 1) invoke("SetCarColors", 0.21);
}

void CarCustomizationManager::update() {
    // In the gameplay scene the strip goes dark in the air. The play-area display is found by
    // its type name, so the garage runs without it.
    static const TypeInfo* playarea = TypeRegistry::find("Playarea");
    // Looks again on later frames as long as the type has not been found, since the static is
    // initialised only once.
    if (!playarea) playarea = TypeRegistry::find("Playarea");
    if (!playarea || !playarea->liveInstance) return;
    const Field* inAir = playarea->findField("isinair");
    Component* live = playarea->liveInstance();
    SceneObject* led = Car_LED.get();
    if (!inAir || !live || !led) return;
    bool airborne = inAir->get(live).number != 0;
    // Equal values mean the strip is in the wrong state: airborne and lit, or grounded and dark.
    // Testing first avoids a setActive call on every frame.
    if (led->activeSelf() == airborne) led->setActive(!airborne);
}

// With keep false the colour is a preview and shown_ still holds the last kept one, which is what
// lets a cancel go back. A part without a material changes neither.
void CarCustomizationManager::apply(Part p, Color rgba, bool keep) {
    const auto& m = p == Body     ? carBodyMat
                    : p == Top    ? carTopMat
                    : p == Engine ? carEngineDoorMat
                                  : car_LEDMat;
    if (!m) return;
    m->setColor(rgba);
    if (keep) shown_[p] = rgba;
}

// The result is HSV carried in a Color, so it must pass through HsvColor::toRgba before it goes
// onto a material. A missing swatch gives all zeros, which restore() reads as nothing kept.
Color CarCustomizationManager::swatchColor(const Handle<SceneObject>& swatch) const {
    SceneObject* o = swatch.get();
    Renderer* r = o ? o->getComponent<Renderer>() : nullptr;
    if (!r || !r->sharedMaterial(0)) return {0, 0, 0, 0};
    return HsvColor::fromRgba(r->sharedMaterial(0)->color());
}

// --- live colours ---

void CarCustomizationManager::SetCarFullBodyColor() {
    // SetCarColors reads this flag to choose between one colour for the three parts and a colour
    // for each. The part previews below set it back to false.
    setFullyColored(true);
    if (CarFullBodyColorReceiver* r = CarFullBodyColorReceiver::_instance.get())
        for (Part p : {Body, Top, Engine}) apply(p, r->mycolor, false);
}
void CarCustomizationManager::SetCarBodyColor() {
    setFullyColored(false);
    if (CarBodyColorReceiver* r = CarBodyColorReceiver::_instance.get()) apply(Body, r->mycolor, false);
}
void CarCustomizationManager::SetCarTopColor() {
    setFullyColored(false);
    if (CarTopColorReceiver* r = CarTopColorReceiver::_instance.get()) apply(Top, r->mycolor, false);
}
void CarCustomizationManager::SetCarEngineDoorColor() {
    setFullyColored(false);
    if (CarEngineDoorColorReceiver* r = CarEngineDoorColorReceiver::_instance.get())
        apply(Engine, r->mycolor, false);
}
void CarCustomizationManager::SetCarLEDColor() {
    setFullyColored(false);
    if (CarLEDDoorColorReceiver* r = CarLEDDoorColorReceiver::_instance.get()) apply(Led, r->mycolor, false);
}

// --- kept colours ---

void CarCustomizationManager::SaveCarFullBodyColor() {
    // One swatch colours all three parts. The HSV value stays in saveFullBodyColor, where
    // SavePrevCarFullBodyColor finds it to undo a later preview.
    saveFullBodyColor = swatchColor(CarFullBodyColorIndicator);
    for (Part p : {Body, Top, Engine}) apply(p, HsvColor::toRgba(saveFullBodyColor), true);
}
void CarCustomizationManager::SaveCarBodyColor() {
    saveBodyColor = swatchColor(CarBodyColorIndicator);
    apply(Body, HsvColor::toRgba(saveBodyColor), true);
}
void CarCustomizationManager::SaveCarTopColor() {
    saveTopColor = swatchColor(CarTopColorIndicator);
    apply(Top, HsvColor::toRgba(saveTopColor), true);
}
void CarCustomizationManager::SaveCarEngineDoorColor() {
    saveEngineDoorColor = swatchColor(CarEngineDoorColorIndicator);
    apply(Engine, HsvColor::toRgba(saveEngineDoorColor), true);
}
void CarCustomizationManager::SaveCarLEDColor() {
    saveLEDColor = swatchColor(carLEDColorIndicator);
    apply(Led, HsvColor::toRgba(saveLEDColor), true);
}

// Each part gets its own template colour back. These are already RGBA, so no conversion is made,
// and keeping them brings shown_ into step.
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
    // Without the painted mark the template colour wins, even if a colour was kept in this object.
    if (!flag(CarSelectionHandler::firstTimeCarPainted, CarSelectionHandler::carIndex)) {
        apply(p, fallback, true);
        return;
    }
    apply(p, allZero(kept) ? shown_[p] : HsvColor::toRgba(kept), true);
}

// The three parts share one kept colour but not their fallbacks: with nothing kept on a painted
// car, the body, top and engine door each return to their own shown_ colour.
void CarCustomizationManager::SavePrevCarFullBodyColor() {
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

// The strip goes by ledValues, not by the painted mark, and as it has no template colour it turns
// opaque black when not owned.
void CarCustomizationManager::SavePrevLEDColor() {
    if (flag(CarSelectionHandler::ledValues, CarSelectionHandler::carIndex))
        apply(Led, allZero(saveLEDColor) ? shown_[Led] : HsvColor::toRgba(saveLEDColor), true);
    else
        apply(Led, Color{0, 0, 0, 1}, true);
}

// The value is a percentage: 85 gives a grey of 0.85 in each channel. It changes the reflection
// colour and leaves the glass's main colour alone.
void CarCustomizationManager::applyTint(float v) {
    if (Car_WindowMat) Car_WindowMat->setColor("_ReflectColor", Color{v / 100, v / 100, v / 100, 1});
}

void CarCustomizationManager::SavePrevTintValue() {
    // A car without a stored tint gets 85.
    prevTintval = float(entry(WindowTintCustomize::windowTintvalues, CarSelectionHandler::carIndex, 85));
    applyTint(prevTintval);
}

void CarCustomizationManager::SetCarColors() {
    using H = CarSelectionHandler;
    const int car = carNum;
    // Parts are judged one by one here: with the body paint bought but not the top, the body takes
    // its swatch's colour and the top its template colour. The strip is not touched by this
    // method.
    if (!fullyColored()) {
        if (flag(H::bodyPaintPurchase, car))
            SaveCarBodyColor();
        else
            SaveBodyInitialCarColor();
        if (flag(H::carTopPaintPurchase, car))
            SaveCarTopColor();
        else
            SaveCarTopInitialColor();
        if (flag(H::carEnginePaintPurchase, car))
            SaveCarEngineDoorColor();
        else
            SaveCarEngineInitialColor();
    } else if (flag(H::fullBodyPaintPurchase, car)) {
        SaveCarFullBodyColor();
    } else {
        SaveCarFullbodyInitialColor();
    }
}

// --- vinyls ---

void CarCustomizationManager::setLayers(Part p, std::shared_ptr<Material> base,
                                        std::shared_ptr<Material> overlay) {
    // A null base or overlay means "leave that slot as it is", which is how a plain vinyl can be
    // changed without disturbing the paint.
    Renderer* r = renderer(p);
    if (!r) return;
    if (base) r->setSharedMaterial(std::move(base), 0);
    if (overlay) r->setSharedMaterial(std::move(overlay), 1);
}

// Vinyl `number` (from 1) of a list; null for 0 or a number the car has no design for.
std::shared_ptr<Material> CarCustomizationManager::vinyl(const std::vector<std::shared_ptr<Material>>& list,
                                                         int number) const {
    // Number 3 reads index 2. The lower test is needed for 0, which would pass the size test and
    // then read index -1.
    if (number < 1 || size_t(number) > list.size()) return nullptr;
    return list[size_t(number - 1)];
}

// The base goes back as well as the overlay, because a camouflage replaces both. Colours set while
// the paint was covered appear now, as they went into the same material.
void CarCustomizationManager::SetEmptyMaterial() {
    setLayers(Body, carBodyMat, emptyMaterial);
    setLayers(Top, carTopMat, emptyMaterial);
    setLayers(Engine, carEngineDoorMat, emptyMaterial);
}

// A preview from the scroll position, with nothing stored. The null base leaves slot 0 alone, so
// the design lies over what is there. At position 0 there is no design and nothing changes;
// SetEmptyMaterial does the clearing.
void CarCustomizationManager::CreateVinylMaterial() {
    if (auto m = vinyl(carTattooMaterials, ButtonScrollManager::scrollIndex))
        for (Part p : {Body, Top, Engine}) setLayers(p, nullptr, m);
}

// The design fills both slots, so the paint is off the car until SetEmptyMaterial puts it back.
void CarCustomizationManager::CreateCamouflageVinylMaterial() {
    if (auto m = vinyl(camouflageMaterials, ButtonScrollManager::scrollIndex))
        for (Part p : {Body, Top, Engine}) setLayers(p, m, m);
}

void CarCustomizationManager::SaveVinylMaterial() {
    // The purchase handler stores this index before calling. The design itself comes from the
    // current car's purchase entry, not from the scroll position.
    if (Prefs::store().getInt(GameEnums::plainVinylScrollIndex) == 0) return;
    if (auto m = vinyl(carTattooMaterials,
                       entry(CarSelectionHandler::plainVinylPurchase, CarSelectionHandler::carIndex)))
        for (Part p : {Body, Top, Engine}) setLayers(p, nullptr, m);
}

// Unlike the plain vinyl, this depends on the car's purchase entry alone; an entry of 0 gives no
// material and leaves the layers as they are.
void CarCustomizationManager::SaveCamouflageVinylMaterial() {
    if (auto m = vinyl(camouflageMaterials,
                       entry(CarSelectionHandler::camouflageVinylPurchase, CarSelectionHandler::carIndex)))
        for (Part p : {Body, Top, Engine}) setLayers(p, m, m);
}

// Buying a plain vinyl sets the flag, so a design that was only previewed is taken off here.
void CarCustomizationManager::SavePrevPlainVinylMaterial() {
    if (!plainVinylPurchased) SetEmptyMaterial();
}
void CarCustomizationManager::SavePrevCamouflageMaterial() {
    if (!camouflagePurchased) SetEmptyMaterial();
}

// The order decides for a car that owns both kinds: the camouflage goes on last and fills both
// slots, covering the plain design.
void CarCustomizationManager::SetCarTattoos() {
    if (entry(CarSelectionHandler::plainVinylPurchase, CarSelectionHandler::carIndex) != 0)
        SaveVinylMaterial();
    if (entry(CarSelectionHandler::camouflageVinylPurchase, CarSelectionHandler::carIndex) != 0)
        SaveCamouflageVinylMaterial();
}

// --- on every car template ---

void CarCustomizationManager::registerWithTemplates() {
    // The static is initialised once, so further calls do not add a second decorator, which would
    // put two of these components on each car.
    static const bool once = [] {
        CarTemplates::addDecorator([](SceneObject& car, const CarEntry& e, int index) {
            auto* m = car.addComponent<CarCustomizationManager>();
            m->Car_body = car.findDescendant("Car_body");
            m->Car_Top = car.findDescendant("Car_Top");
            m->Car_EngineDoor = car.findDescendant("Car_EngineDoor");
            m->Car_Window = car.findDescendant("Car_Window");
            m->Car_LED = car.findDescendant("Car_LED");
            // The table's roof colour goes to the top and its bonnet colour to the engine door.
            // The initial-colour methods and restore() put these back, so they have to be set
            // before those run.
            m->prevBodyColor = e.colours.body;
            m->prevCarTopColor = e.colours.roof;
            m->prevCarEngineColor = e.colours.bonnet;
            // Fills the two design lists. Their order matters: a saved purchase is a position, so
            // moving a design would change what an owner's car wears.
            VinylArt::materialsFor(e, index, m->carTattooMaterials, m->camouflageMaterials);
        });
        return true;
    }();
    (void)once;
}

}  // namespace skid
