#pragma once
// Where a widget sits on the canvas (720 high, as wide as the window's shape: CanvasSize):
// anchors in its parent's rectangle (0..1, top left origin), a pivot, an offset and a size, as
// phone engines lay out UI.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace skid {

class RectTransform : public ComponentOf<RectTransform> {
    SKID_COMPONENT(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;  // pivot offset from the anchor reference point, in canvas units
    Vec2 sizeDelta{100, 100};

    // The rectangle on the canvas, through every parent rectangle.
    Rect rect() const;
    // The parent's rectangle (the whole canvas at the top).
    Rect parentRect() const;

    // Fixed box in the parent's coordinates (x, y of the top left corner).
    RectTransform& place(float x, float y, float w, float h);
    // A w x h box whose centre sits at (x, y) of the parent's box.
    RectTransform& centred(float x, float y, float w, float h);
    // Fills the parent, less the given margins.
    RectTransform& stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // A w x h box anchored at a point of the parent given in fractions (0..1), offset by (dx, dy).
    RectTransform& anchored(Vec2 anchor, float dx, float dy, float w, float h);

    static void describe(TypeBuilder<RectTransform>& t);
};

}  // namespace skid
