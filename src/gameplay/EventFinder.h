#pragma once
// Free roam's finder on the HUD: the nearest event volume and the nearest armed speed trap,
// with their distances and a compass arrow, so a player can find the events without a map.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace skid {

class EventFinder : public ComponentOf<EventFinder> {
    SKID_COMPONENT(EventFinder)
public:
    std::vector<Handle<SceneObject>> events;  // the event volumes
    std::vector<Handle<SceneObject>> traps;   // the speed traps
    Handle<Text> eventText, trapText;

    void update() override;
    static void describe(TypeBuilder<EventFinder>& t);
};

}  // namespace skid
