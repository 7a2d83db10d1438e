/*
 * Drives a widget's size, alpha and bar fill from one clock that restarts whenever the widget is
 * enabled. The resting size, font and alphas are captured once, before any motion, and each update
 * works from those and not from the current values, so nothing drifts however long it runs.
 */
#include "shell/UiMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace skid {

SKID_REGISTER_COMPONENT(UiMotion)

void UiMotion::describe(TypeBuilder<UiMotion>& t) {
    t.field("pulse", &UiMotion::pulse)
        .field("fadeIn", &UiMotion::fadeIn)
        .field("fadeOut", &UiMotion::fadeOut);
}

// Guarded to run once: a later capture would take a size or alpha already changed by update() as
// the resting one.
void UiMotion::captureBase() {
    if (based_) return;
    based_ = true;
    if (auto* rt = object()->getComponent<RectTransform>()) {
        // Swell about the middle: move the pivot there without moving the box.
        if (pulse != 0) {
            // With the pivot at x 0 on a box 200 wide, the position moves by 100 and the box stays
            // put.
            rt->anchoredPosition = rt->anchoredPosition + Vec2{(0.5f - rt->pivot.x) * rt->sizeDelta.x,
                                                               (0.5f - rt->pivot.y) * rt->sizeDelta.y};
            rt->pivot = {0.5f, 0.5f};
        }
        baseSize_ = rt->sizeDelta;
    }
    if (auto* tx = object()->getComponent<Text>()) {
        baseFont_ = tx->fontSize;
        baseAlpha_ = tx->color.a;
    } else if (auto* img = object()->getComponent<Image>()) {
        baseAlpha_ = img->color.a;
    }
    if (fadeOut > 0) {
        std::vector<Image*> images;
        std::vector<Text*> texts;
        object()->getComponentsInChildren<Image>(images, true);
        object()->getComponentsInChildren<Text>(texts, true);
        for (Image* i : images) coverImages_.emplace_back(i, i->color.a);
        for (Text* x : texts) coverTexts_.emplace_back(x, x->color.a);
    }
}

void UiMotion::onEnable() {
    captureBase();
    t_ = 0;
    // Applied at once, so a fade-in doesn't wait at full alpha for the next update.
    update();
}

void UiMotion::update() {
    captureBase();
    t_ += engine().time().unscaledDeltaTime;
    const float t = float(t_);
    if (pulse != 0) {
        // A pulse of 0.1 at rate 0.8 swings the size between 0.9 and 1.1 of its base, once every
        // 1.25 s.
        float k = 1 + pulse * std::sin(2 * std::numbers::pi_v<float> * pulseRate * t);
        if (auto* rt = object()->getComponent<RectTransform>()) rt->sizeDelta = baseSize_ * k;
        if (auto* tx = object()->getComponent<Text>()) tx->fontSize = baseFont_ * k;
    }
    if (fadeIn > 0) {
        float a = baseAlpha_ * std::clamp(t / fadeIn, 0.0f, 1.0f);
        if (auto* tx = object()->getComponent<Text>())
            tx->color.a = a;
        else if (auto* img = object()->getComponent<Image>())
            img->color.a = a;
    }
    // At t = fillSeconds, 1 - exp(-2.4) is about 0.91 of the way from fillStart to fillTo; the
    // curve then only creeps closer. The 0.05 floor keeps a zero wait from dividing by zero.
    if (Image* bar = fillBar.get())
        bar->setFillAmount(fillStart +
                           (fillTo - fillStart) * (1 - std::exp(-2.4f * t / std::max(0.05f, fillSeconds))));
    if (fadeOut > 0 && t >= fadeOutAfter) {
        const float k = std::clamp(1 - (t - fadeOutAfter) / fadeOut, 0.0f, 1.0f);
        // Once gone it is hidden with its alphas back, so that shown again it covers again.
        const float shown = k > 0 ? k : 1;
        for (auto& [h, a] : coverImages_)
            if (Image* i = h.get()) i->color.a = a * shown;
        for (auto& [h, a] : coverTexts_)
            if (Text* x = h.get()) x->color.a = a * shown;
        if (k <= 0) object()->setActive(false);
    }
}

}  // namespace skid
