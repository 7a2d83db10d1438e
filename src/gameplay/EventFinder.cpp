/*
 * Each frame picks the nearest shown event and the nearest shown trap around the player car and
 * writes one line of text for each. Both lists go through the same search, and nothing is
 * remembered between frames, so a target that gets hidden gives way to the next nearest at once.
 */
#include "gameplay/EventFinder.h"

#include <cmath>

#include "gameplay/GameManager.h"

namespace skid {

SKID_REGISTER_COMPONENT(EventFinder)

namespace {

const char* eventName(const std::string& tag) {
    if (tag == "driftevent") return "DRIFT";
    if (tag == "timetrail") return "TIME TRIAL";
    if (tag == "parkour") return "PARKOUR";
    if (tag == "boxbreak") return "BOX SMASH";
    // Any tag not matched above ends up here.
    return "SPEED TRAP";
}

// "DRIFT  120 m  >" for the nearest shown target, or empty.
std::string nearest(const std::vector<Handle<SceneObject>>& targets, const Transform& car) {
    SceneObject* best = nullptr;
    float bestD = 0;
    for (const Handle<SceneObject>& h : targets) {
        SceneObject* o = h.get();
        if (!o || !o->activeInHierarchy()) continue;
        Vec3 d = o->transform().position() - car.position();
        // Measured on the ground plane, so height differences don't count.
        float len = std::sqrt(d.x * d.x + d.z * d.z);
        if (!best || len < bestD) best = o, bestD = len;
    }
    // The empty text clears the line when no target is shown.
    if (!best) return "";
    // The way to turn: the target's bearing against the car's heading.
    Vec3 d = best->transform().position() - car.position();
    Vec3 f = car.forward();
    // The signed angle from heading to target. Facing +z with the target towards -x gives +90,
    // which is the left arrow.
    float bearing = std::atan2(f.x * d.z - f.z * d.x, f.x * d.x + f.z * d.z) * 57.2958f;
    // Within 30 degrees counts as ahead and beyond 150 as behind; between them the sign picks the
    // side.
    const char* arrow = std::fabs(bearing) < 30    ? "^"
                        : std::fabs(bearing) > 150 ? "v"
                        : bearing > 0              ? "<"
                                                   : ">";
    return std::string(eventName(best->tag)) + "  " + std::to_string(int(bestD)) + " m  " + arrow;
}

}  // namespace

void EventFinder::describe(TypeBuilder<EventFinder>& t) {
    t.field("eventText", [](const EventFinder& f) {
        return FieldValue::ofText(f.eventText.get() ? f.eventText.get()->text : "");
    });
}

void EventFinder::update() {
    GameManager* gm = GameManager::_instance.get();
    SceneObject* car = gm ? gm->myPlayer.get() : nullptr;
    if (!car) return;
    if (Text* t = eventText.get()) t->text = nearest(events, car->transform());
    if (Text* t = trapText.get()) t->text = nearest(traps, car->transform());
}

}  // namespace skid
