#pragma once
// A prop that turns: about one of its own axes by `speed` degrees a frame, or swinging to
// either side of where it stands like a pendulum.
#include "platform/core/Component.h"

namespace skid {

enum class Typee { Rotation = 0, Pendulum = 1 };
enum class RotationAxis { X = 0, Y = 1, Z = 2 };

class RotateObject : public ComponentOf<RotateObject> {
    SKID_COMPONENT(RotateObject)
public:
    Typee r_type = Typee::Rotation;
    RotationAxis axis = RotationAxis::Z;
    float pendulum_dist = 1;  // degrees to each side
    float pendumum_time = 1;  // seconds per half swing
    float speed = 0;          // degrees per frame

    void start() override;
    void update() override;
    static void describe(TypeBuilder<RotateObject>& t);
};

}  // namespace skid
