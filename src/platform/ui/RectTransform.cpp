/*
 * Works out a widget's box on the canvas from its anchors, pivot, offset and size. Nothing is
 * cached: rect climbs through parentRect to the canvas on each call, so a change to a parent shows
 * at once in its children. The chained setters only write the layout fields and do not touch the
 * parent.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasSize.h"

namespace skid {

SKID_REGISTER_COMPONENT(RectTransform)

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("rect", [](const RectTransform& r) {
        Rect x = r.rect();
        return FieldValue::ofText(fieldOf(Vec2{x.x, x.y}).text + " " + fieldOf(Vec2{x.w, x.h}).text);
    });
}

Rect RectTransform::parentRect() const {
    for (SceneObject* p = object()->parent(); p; p = p->parent())
        if (auto* rt = p->getComponent<RectTransform>()) return rt->rect();
    return CanvasSize::rectOf(engine());
}

Rect RectTransform::rect() const {
    Rect p = parentRect();
    // Anchors 0 and 1 in a parent 200 wide at x 0 span 200. A sizeDelta.x of -20 makes the box 180
    // wide, and with pivot 0.5 and no offset it starts at 10.
    float minX = p.x + anchorMin.x * p.w, maxX = p.x + anchorMax.x * p.w;
    float minY = p.y + anchorMin.y * p.h, maxY = p.y + anchorMax.y * p.h;
    float w = (maxX - minX) + sizeDelta.x;
    float h = (maxY - minY) + sizeDelta.y;
    float px = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
    float py = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
    return {px - pivot.x * w, py - pivot.y * h, w, h};
}

RectTransform& RectTransform::place(float x, float y, float w, float h) {
    anchorMin = anchorMax = {0, 0};
    pivot = {0, 0};
    anchoredPosition = {x, y};
    sizeDelta = {w, h};
    return *this;
}

RectTransform& RectTransform::centred(float x, float y, float w, float h) {
    anchorMin = anchorMax = {0, 0};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {x, y};
    sizeDelta = {w, h};
    return *this;
}

RectTransform& RectTransform::stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Uneven margins shift the centre by half their difference: left 10 and right 30 in a parent
    // 200 wide give offset -10 and width 160, so the box runs from 10 to 170.
    anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
    sizeDelta = {-(left + right), -(top + bottom)};
    return *this;
}

RectTransform& RectTransform::anchored(Vec2 anchor, float dx, float dy, float w, float h) {
    anchorMin = anchorMax = anchor;
    pivot = anchor;
    anchoredPosition = {dx, dy};
    sizeDelta = {w, h};
    return *this;
}

}  // namespace skid
