#pragma once
// A second arrangement of some of its object's children for a canvas narrower than
// `belowWidth`: each listed child moves to its narrow box (x, y, w, h in its parent, as
// RectTransform::place takes them); at `belowWidth` and wider each is back where the layout
// put it. For a row written for the 16:9 canvas that would have to shrink past a finger's size
// on a 4:3 one: it wraps into two rows instead. It owns the listed children's placement.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace skid {

class SceneObject;

class NarrowLayout : public ComponentOf<NarrowLayout> {
    SKID_COMPONENT(NarrowLayout)
public:
    float belowWidth = 0;

    // Moves `child` to this box on a narrow canvas.
    void add(SceneObject* child, Rect narrow);

    void onEnable() override { apply(); }
    void lateUpdate() override { apply(); }
    // Places the children for the canvas as it is now.
    void apply();
    bool narrow() const { return narrow_; }

    static void describe(TypeBuilder<NarrowLayout>& t) {
        t.field("belowWidth", &NarrowLayout::belowWidth).field("narrow", [](const NarrowLayout& n) {
            return FieldValue::ofBool(n.narrow_);
        });
    }

private:
    struct Place {
        Handle<SceneObject> child;
        Rect narrow;
        // Where the layout put it.
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    std::vector<Place> places_;
    bool narrow_ = false;
};

}  // namespace skid
