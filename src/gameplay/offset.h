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
    Handle<Renderer> rend;

    void start() override;
    void update() override;
    static void describe(TypeBuilder<offset>& t);

private:
    double since_ = 0;  // scaled seconds since start
};

}  // namespace skid
