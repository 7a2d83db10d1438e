#pragma once
// A marker that hides itself: its meshes are invisible from the first frame (the marker still
// stands where it is, for whoever looks it up), and the object switches itself off
// `Timervalue` seconds after each time it is switched on.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace skid {

class Disableit : public ComponentOf<Disableit> {
    SKID_COMPONENT(Disableit)
public:
    float Timervalue = 3;
    std::vector<Handle<SceneObject>> waypoints;  // the object and all its descendants

    void onEnable() override { invoke("Disableitnow", Timervalue); }
    void start() override;
    void Disableitnow() { object()->setActive(false); }
    static void describe(TypeBuilder<Disableit>& t);
};

}  // namespace skid
