#pragma once
// Small motions that keep a still screen alive: a widget that breathes (its size and text swell
// and shrink), fades in when it appears, or a loading bar that fills towards the hand-over it
// waits for. Runs on unscaled time, so a paused game still moves.
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace skid {

class UiMotion : public ComponentOf<UiMotion> {
    SKID_COMPONENT(UiMotion)
public:
    // Scene data.
    float pulse = 0;          // share of its size it swells by
    float pulseRate = 0.8f;   // swells a second
    float fadeIn = 0;         // seconds to fade in from nothing when it appears
    Handle<Image> fillBar;    // a bar to fill
    float fillSeconds = 1;    // the wait the bar stands for: nine tenths full by then
    float fillStart = 0.05f;  // share of the bar full when it appears
    float fillTo = 1;         // share it fills towards (a scene build may fill the rest)
    float fadeOutAfter = 0;   // a cover: seconds it stays before it fades away
    float fadeOut = 0;        // seconds it takes, it and everything on it; then it hides

    void onEnable() override;
    void update() override;
    static void describe(TypeBuilder<UiMotion>& t);

private:
    void captureBase();
    double t_ = 0;
    bool based_ = false;
    Vec2 baseSize_;
    float baseFont_ = 0, baseAlpha_ = 1;
    // A cover's pictures and texts with their own alphas.
    std::vector<std::pair<Handle<Image>, float>> coverImages_;
    std::vector<std::pair<Handle<Text>, float>> coverTexts_;
};

}  // namespace skid
