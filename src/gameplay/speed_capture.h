#pragma once
// A speed trap of free roam, on a trigger volume tagged "speeddetector": the
// speed it asks for and the coins it pays. Judging and paying are Carcollisiondetector's.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/render/TextLabel.h"

namespace skid {

class speed_capture : public ComponentOf<speed_capture> {
    SKID_COMPONENT(speed_capture)
public:
    static Handle<speed_capture> instance;  // the trap that started last
    Handle<TextLabel> speed, speed1;        // the two signs
    int speedvalve = 80;                    // scene data: km/h
    int speedreward = 500;                  // scene data: coins

    void start() override;
    static void describe(TypeBuilder<speed_capture>& t);
};

}  // namespace skid
