#include "platform/ui/FitWidth.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace skid {

SKID_REGISTER_COMPONENT(FitWidth)

void FitWidth::fit() {
    auto* rt = object()->getComponent<RectTransform>();
    if (!rt) return;
    rt->anchoredPosition.x -= shift_;  // back to where the layout put it
    const Rect r = rt->rect(), p = rt->parentRect();
    if (r.w <= 0) return;
    // The scaled box keeps its pivot point; each side of it may reach as far as is free.
    const float at = r.x + r.w * pivotX;
    const float left = at - (p.x + margin + reserveLeft), right = p.x + p.w - margin - reserveRight - at;
    float s = 1;
    if (pivotX > 0) s = std::min(s, left / (r.w * pivotX));
    if (pivotX < 1) s = std::min(s, right / (r.w * (1 - pivotX)));
    s = std::clamp(s, 0.05f, 1.0f);
    scale_ = s;
    // The scale works about the box's centre: move the box so that it works about the pivot.
    shift_ = (pivotX - 0.5f) * (1 - s) * r.w;
    rt->anchoredPosition.x += shift_;
    transform().localScale = {s, uniform ? s : 1.0f, 1};
}

}  // namespace skid
