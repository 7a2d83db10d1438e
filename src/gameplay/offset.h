#pragma once
// A scrolling texture (water, a conveyor, an advert band): the main texture slides along v.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace skid {

class Renderer;

class offset : public ComponentOf<offset> {
    SKID_COMPONENT(offset)
public:
    float scrollSpeed = 3.2f;
    // Slides the material the renderer shares, so every surface drawn with it moves as one
    // (the sea's cells), instead of a copy of its own.
    bool shared = false;
    Handle<Renderer> rend;

    void start() override;
    void update() override;
    static void describe(TypeBuilder<offset>& t);

private:
    double since_ = 0;  // scaled seconds since start
};

}  // namespace skid
