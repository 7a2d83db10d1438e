/*
 * Carries the player's palette, text-size and speed-unit settings over to the HUD's widgets. Each
 * frame update compares the stored settings with the copies the last apply kept, so widgets are
 * rewritten only after a change; start applies them once regardless.
 */
#include "gameplay/HudLook.h"

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleSettings.h"
#include "shell/PlaySettings.h"

namespace skid {

SKID_REGISTER_COMPONENT(HudLook)

void HudLook::describe(TypeBuilder<HudLook>& t) {
    t.field("palette", [](const HudLook& h) { return FieldValue::ofBool(h.palette_); });
    t.field("largeText", [](const HudLook& h) { return FieldValue::ofBool(h.large_); });
}

void HudLook::update() {
    if (PlaySettings::colourBlindHud != palette_ || PlaySettings::largeHudText != large_ ||
        int(VehicleSettings::units) != units_)
        apply();
}

void HudLook::apply() {
    palette_ = PlaySettings::colourBlindHud;
    large_ = PlaySettings::largeHudText;
    units_ = int(VehicleSettings::units);
    for (Tinted& t : Tints) {
        if (Graphic* g = t.graphic.get()) g->color = palette_ ? t.safe : t.standard;
        if (SceneObject* m = t.mark.get()) m->setActive(palette_);
    }
    if (SceneObject* m = KmMark.get()) m->setActive(palette_ && VehicleSettings::units == SpeedUnits::KMH);
    if (SceneObject* m = MiMark.get()) m->setActive(palette_ && VehicleSettings::units == SpeedUnits::MPH);
    // Base sizes are read once, before the first scaling, so switching back and forth does not
    // compound: 20 becomes 25, then 20 again. While the list is empty, a later apply tries again.
    if (baseSizes_.empty())
        if (SceneObject* root = LargeTextRoot.get()) {
            std::vector<Text*> texts;
            root->getComponentsInChildren<Text>(texts, true);
            for (Text* t : texts) baseSizes_.push_back({t, t->fontSize});
        }
    for (auto& [text, size] : baseSizes_)
        if (Text* t = text.get()) t->fontSize = size * (large_ ? kLargeTextScale : 1.0f);
}

}  // namespace skid
