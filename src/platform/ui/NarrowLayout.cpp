/*
 * Moves the listed children between their recorded placement and their narrow boxes as the canvas
 * width crosses the limit. Both arrangements are stored when a child is added, and later passes
 * only pick one.
 */
#include "platform/ui/NarrowLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasSize.h"
#include "platform/ui/RectTransform.h"

namespace skid {

SKID_REGISTER_COMPONENT(NarrowLayout)

void NarrowLayout::add(SceneObject* child, Rect narrow) {
    auto* rt = child ? child->getComponent<RectTransform>() : nullptr;
    if (!rt) return;
    // Records the current placement before place() can overwrite it, so add a child only once its
    // wide layout is set.
    places_.push_back(
        {child, narrow, rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta});
    if (narrow_) rt->place(narrow.x, narrow.y, narrow.w, narrow.h);
}

void NarrowLayout::apply() {
    const bool narrow = CanvasSize::of(engine()).x < belowWidth;
    // Children are rewritten only at a crossing, not on each pass.
    if (narrow == narrow_) return;
    narrow_ = narrow;
    for (const Place& p : places_) {
        SceneObject* o = p.child.get();
        auto* rt = o ? o->getComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        if (narrow) {
            rt->place(p.narrow.x, p.narrow.y, p.narrow.w, p.narrow.h);
        } else {
            rt->anchorMin = p.anchorMin;
            rt->anchorMax = p.anchorMax;
            rt->pivot = p.pivot;
            rt->anchoredPosition = p.anchoredPosition;
            rt->sizeDelta = p.sizeDelta;
        }
    }
}

}  // namespace skid
