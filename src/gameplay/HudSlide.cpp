/*
 * Copies the object's local position into its RectTransform on each late update, overwriting
 * anchors, pivot and any offset set elsewhere.
 */
#include "gameplay/HudSlide.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace skid {

SKID_REGISTER_COMPONENT(HudSlide)

void HudSlide::lateUpdate() {
    auto* rt = object()->getComponent<RectTransform>();
    if (!rt) return;
    Vec3 p = transform().localPosition;
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    // The sign of y flips: local (0, 119, 0) becomes the offset (0, -119).
    rt->anchoredPosition = {p.x, -p.y};
}

}  // namespace skid
