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
    t.field("pulse", &UiMotion::pulse).field("fadeIn", &UiMotion::fadeIn);
}

void UiMotion::captureBase() {
    if (based_) return;
    based_ = true;
    if (auto* rt = object()->getComponent<RectTransform>()) {
        // Swell about the middle: move the pivot there without moving the box.
        if (pulse != 0) {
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
}

void UiMotion::onEnable() {
    captureBase();
    t_ = 0;
    update();
}

void UiMotion::update() {
    captureBase();
    t_ += engine().time().unscaledDeltaTime;
    const float t = float(t_);
    if (pulse != 0) {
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
    if (Image* bar = fillBar.get())
        bar->setFillAmount(0.05f + 0.95f * (1 - std::exp(-2.4f * t / std::max(0.05f, fillSeconds))));
}

}  // namespace skid
