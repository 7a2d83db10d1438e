#pragma once
// The colours an alpha tween fades: UI graphics (images, texts), 3D labels and the "_Color"
// of renderer materials, on an object and (by default) its descendants. Each keeps the alpha
// it had when the fade began.
#include <cstddef>
#include <vector>

#include "platform/core/Handle.h"

namespace skid {

class Component;
class SceneObject;

class AlphaTargets {
public:
    void capture(SceneObject& root, bool includeChildren);
    // Sets each alpha to start + (to - start) * fraction; exactly `to` at fraction 1.
    void apply(float to, double fraction);
    size_t size() const { return entries_.size(); }

private:
    enum class Kind { Graphic, Label, Material };
    struct Entry {
        Handle<Component> owner;
        Kind kind;
        size_t slot;  // material slot of a renderer
        float start;
    };
    void captureObject(SceneObject& o);

    std::vector<Entry> entries_;
};

}  // namespace skid
