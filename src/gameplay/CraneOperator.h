#pragma once
// A swinging crane of the scenery: its arm swings to either side of where it was built, and
// when its break trigger fires the rope is hidden so that the load falls free.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace skid {

enum class RevAxis { X = 0, Y = 1, Z = 2 };

class CraneOperator : public ComponentOf<CraneOperator> {
    SKID_COMPONENT(CraneOperator)
public:
    RevAxis axis = RevAxis::Y;
    float dist_from_center = 5;  // swing amplitude, degrees
    float rtime = 1;             // seconds per swing
    Handle<SceneObject> RotObj;  // swings
    Handle<SceneObject> breaktrigger;
    Handle<SceneObject> Rope;  // hidden when the load drops
    int triggeredCount = 0;    // how often the trigger has called (tests, the overlay)

    void start() override;
    void Triggered();
    void Rehang();  // a new load is hung: the rope shows again
    static void describe(TypeBuilder<CraneOperator>& t);
};

}  // namespace skid
