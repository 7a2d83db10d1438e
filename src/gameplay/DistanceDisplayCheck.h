#pragma once
// A distance marker over a world object: its label shows how far the player car is ("40 YD"),
// turns to read towards the car and rises a quarter unit per unit of distance, so a far
// marker stands out above the roofs.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/render/TextLabel.h"

namespace skid {

class DistanceDisplayCheck : public ComponentOf<DistanceDisplayCheck> {
    SKID_COMPONENT(DistanceDisplayCheck)
public:
    Handle<TextLabel> DistanceTxt;
    Handle<SceneObject> DistanceObj;  // carries the label
    int distance = 0;                 // whole units to the player car
    float distanceTxtPosY = 0;
    Vec3 TempPos;

    void update() override;
    static void describe(TypeBuilder<DistanceDisplayCheck>& t);
};

}  // namespace skid
