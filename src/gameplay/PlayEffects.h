#pragma once
// A breakable box of the destruction event, on a trigger volume tagged
// "woodenbox": shows its break effect when the car breaks it.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace skid {

class PlayEffects : public ComponentOf<PlayEffects> {
    SKID_COMPONENT(PlayEffects)
public:
    static Handle<PlayEffects> instance;  // the box that started last
    Handle<SceneObject> woodeneffect;     // hidden until the box breaks

    void start() override { instance = this; }
    void playwoodeneffect();
    static void describe(TypeBuilder<PlayEffects>& t);
};

}  // namespace skid
