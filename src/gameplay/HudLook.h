#pragma once
// The HUD's look as the player chose it in the settings: the colour-blind-safe palette (blue
// and orange for green and red, and a mark beside every colour that means something: the
// result overlays, the chosen speed unit) and larger text on the driving HUD. Follows the
// stored choice while the run is shown, so a change on the settings page over a paused run
// shows at once. One on the gameplay HUD, made by its builder.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace skid {

class Text;

class HudLook : public ComponentOf<HudLook> {
    SKID_COMPONENT(HudLook)
public:
    // Scene data: what changes colour with the palette, and the mark shown beside it.
    struct Tinted {
        Handle<Graphic> graphic;
        Color standard, safe;
        Handle<SceneObject> mark;  // shown with the safe palette (null: none)
    };
    std::vector<Tinted> Tints;
    Handle<SceneObject> LargeTextRoot;   // its texts grow with the larger-text choice
    Handle<SceneObject> KmMark, MiMark;  // beside the chosen speed unit, safe palette only
    static constexpr float kLargeTextScale = 1.25f;

    void start() override { apply(); }
    void update() override;
    static void describe(TypeBuilder<HudLook>& t);

private:
    void apply();
    bool palette_ = false, large_ = false;
    int units_ = -1;
    std::vector<std::pair<Handle<Text>, float>> baseSizes_;
};

}  // namespace skid
