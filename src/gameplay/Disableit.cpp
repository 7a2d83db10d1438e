/*
 * Lists the marker's whole subtree at start and turns off the renderers in it, while the timed
 * switch-off is started from onEnable.
 */
#include "gameplay/Disableit.h"

#include "platform/render/Renderer.h"

namespace skid {

SKID_REGISTER_COMPONENT(Disableit)

void Disableit::describe(TypeBuilder<Disableit>& t) {
    t.op("Disableitnow", &Disableit::Disableitnow);
    t.field("Timervalue", &Disableit::Timervalue);
}

namespace {

void collect(SceneObject& o, std::vector<Handle<SceneObject>>& out) {
    out.push_back(&o);
    for (const auto& child : o.children()) collect(*child, out);
}

}  // namespace

void Disableit::start() {
    // Emptied first, so that another start would not list the objects twice.
    waypoints.clear();
    collect(*object(), waypoints);
    for (const Handle<SceneObject>& h : waypoints)
        if (SceneObject* o = h.get())
            if (auto* r = o->getComponent<Renderer>()) r->setEnabled(false);
}

}  // namespace skid
