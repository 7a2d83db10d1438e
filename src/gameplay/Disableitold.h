#pragma once
// The older self-hiding marker: switches itself off `Timervalue` seconds after each time it is
// switched on, and leaves its meshes alone.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace skid {

class Disableitold : public ComponentOf<Disableitold> {
    SKID_COMPONENT(Disableitold)
public:
    float Timervalue = 3;

    void onEnable() override { invoke("Disableitnow", Timervalue); }
    void Disableitnow() { object()->setActive(false); }
    static void describe(TypeBuilder<Disableitold>& t) {
        t.op("Disableitnow", &Disableitold::Disableitnow);
        t.field("Timervalue", &Disableitold::Timervalue);
    }
};

}  // namespace skid
