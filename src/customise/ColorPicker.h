#pragma once
// The 3D colour picker of a paint zone or the LED strip: a hue bar and a saturation-brightness
// square (each a Draggable with a collider and a thumb), the cars' swatches for the zone (only
// the current car's shown) and the zone's receiver. The parts talk by named notifications
// inside the picker: "SetColor", "SetDragPoint", "OnDrag", "SetHue", "SetSaturationBrightness"
// and "OnColorChange".
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"

namespace skid {

// Sends to the active components under the sender's picker root (its parent).
void notifyPicker(Component& sender, std::string_view op, const Value& arg);
// Sends to the active components on the sender's own object.
void notifySelf(Component& sender, std::string_view op, const Value& arg);

// One car's swatch for one zone; its shared material's "_Color" is the chosen colour.
class ColorIndicator : public ComponentOf<ColorIndicator> {
    SKID_COMPONENT(ColorIndicator)
public:
    Color color{0, 0, 0, 0};  // HSB
    int ColorIndicatorNum = 0;

    void awake() override;
    void start() override;
    void ApplyColor();
    void SetHue(float hue);
    void SetSaturationBrightness(Vec2 sb);
    static void describe(TypeBuilder<ColorIndicator>& t);
    // Forgets the colours chosen in this run (a test's fresh start).
    static void forgetChosen();

private:
    Material* material() const;
};

class ColorHuePicker : public ComponentOf<ColorHuePicker> {
    SKID_COMPONENT(ColorHuePicker)
public:
    void SetColor(Color hsb);
    void OnDrag(Vec3 point);
    static void describe(TypeBuilder<ColorHuePicker>& t);
};

class ColorSaturationBrightnessPicker : public ComponentOf<ColorSaturationBrightnessPicker> {
    SKID_COMPONENT(ColorSaturationBrightnessPicker)
public:
    std::shared_ptr<Material> backgroundMaterial;
    void SetColor(Color hsb);
    void OnDrag(Vec3 point);
    void SetHue(float hue);
    static void describe(TypeBuilder<ColorSaturationBrightnessPicker>& t);
};

// The thumb of a bar or square. The geometry is in the picker root's frame: B is the box of
// this object's collider there (its position and scale), the thumb a sibling object.
class Draggable : public ComponentOf<Draggable> {
    SKID_COMPONENT(Draggable)
public:
    bool fixX = false, fixY = false;
    Handle<SceneObject> thumb;
    bool dragging = false;

    void update() override;
    void SetDragPoint(Vec3 point);
    void SetThumbPosition(Vec3 point);
    void SetPaintPurchaseFalse();
    // The value 0..1 per axis that a thumb position stands for.
    Vec3 valueAt(Vec3 thumbPosition) const;
    static void describe(TypeBuilder<Draggable>& t);

private:
    void boxOf(Vec3& min, Vec3& size) const;
    bool hitByPointer(Vec2 screen) const;
    bool pointerOnPlane(Vec2 screen, Vec3& local) const;
};

// The zone's receivers hand the swatch's colour to the car for a live preview.
#define SKID_COLOR_RECEIVER(T)                        \
    class T : public ComponentOf<T> {                 \
        SKID_COMPONENT(T)                             \
    public:                                           \
        Color color{0, 0, 0, 0}, mycolor{0, 0, 0, 0}; \
        static Handle<T> _instance;                   \
        void awake() override { _instance = this; }   \
        void OnColorChange(Color hsb);                \
        static void describe(TypeBuilder<T>& t);      \
    };
SKID_COLOR_RECEIVER(CarFullBodyColorReceiver)
SKID_COLOR_RECEIVER(CarBodyColorReceiver)
SKID_COLOR_RECEIVER(CarTopColorReceiver)
SKID_COLOR_RECEIVER(CarEngineDoorColorReceiver)
SKID_COLOR_RECEIVER(CarLEDDoorColorReceiver)
#undef SKID_COLOR_RECEIVER

// Where the main camera's ray through a canvas point goes (canvas units).
bool pointerRay(Engine& engine, Vec2 canvasPoint, Vec3& origin, Vec3& direction);

}  // namespace skid
