/*
 * Turns a prop in one of two ways chosen by r_type. For a pendulum, start() hands the whole motion
 * to one looping tween and update() stays idle; for a rotating prop, start() does nothing and
 * update() adds a fixed step each frame.
 */
#include "gameplay/RotateObject.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"

namespace skid {

SKID_REGISTER_COMPONENT(RotateObject)

void RotateObject::describe(TypeBuilder<RotateObject>& t) {
    t.field("speed", &RotateObject::speed).field("angle", [](const RotateObject& r) {
        Vec3 e = r.transform().localEulerAngles();
        float a = r.axis == RotationAxis::X ? e.x : r.axis == RotationAxis::Y ? e.y : e.z;
        // Angles above 180 are reported as negative, so 350 reads as -10.
        return FieldValue::ofNumber(a > 180 ? a - 360 : a);
    });
}

void RotateObject::start() {
    if (r_type != Typee::Pendulum) return;
    Vec3 e = transform().localEulerAngles();
    float& a = axis == RotationAxis::X ? e.x : axis == RotationAxis::Y ? e.y : e.z;
    float from = a - pendulum_dist;
    a = from;
    transform().setLocalEulerAngles(e);
    // The tween's end lies two distances from its start: resting at 10 with pendulum_dist 5, it
    // swings from 5 to 15.
    a = from + 2 * pendulum_dist;
    Axes only = axis == RotationAxis::X ? Axes::X : axis == RotationAxis::Y ? Axes::Y : Axes::Z;
    Tween::rotateTo(object(), e, pendumum_time)
        .axes(only)
        .local()
        .ease(Ease::InOutSine)
        .loop(LoopType::PingPong);
}

void RotateObject::update() {
    if (r_type != Typee::Rotation || speed == 0) return;
    Vec3 step{axis == RotationAxis::X ? speed : 0, axis == RotationAxis::Y ? speed : 0,
              axis == RotationAxis::Z ? speed : 0};
    transform().rotate(step);
}

}  // namespace skid
