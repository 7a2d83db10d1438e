#pragma once
// The F1 overlay: frame time, the open scene, what the renderer drew, and the inspector
// fields of every component on the object under the pointer (a widget first, else the
// nearest drawn 3D object).
#include <string>

#include "platform/core/Math.h"

namespace skid {

class Engine;
class RenderList;
class SceneObject;

class DebugOverlay {
public:
    bool visible = false;

    struct Frame {
        double frameSeconds = 0;
        int drawCalls = 0, instances = 0;
        long long triangles = 0;
        const char* renderer = "";
        const Vec2* pointerCanvas = nullptr;  // null when the mouse is outside the window
        Vec2 pointerNdc;                      // the same point in the 3D view, -1..1
    };
    // Draws with Dear ImGui between NewFrame and Render.
    void draw(Engine& engine, const RenderList& list, const Frame& frame);

    // The object the overlay would describe at this pointer.
    static SceneObject* objectUnder(const Engine& engine, const RenderList& list, const Vec2* canvas,
                                    Vec2 ndc);

private:
    double smoothed_ = 0;
};

}  // namespace skid
