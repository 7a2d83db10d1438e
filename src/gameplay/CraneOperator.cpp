/*
 * Swings the crane's arm with a ping-pong tween set up once in start, so there is no per-frame
 * code. Triggered and Rehang only hide and show the rope, and the swing carries on through both.
 */
#include "gameplay/CraneOperator.h"

#include "platform/tween/Tween.h"

namespace skid {

SKID_REGISTER_COMPONENT(CraneOperator)

void CraneOperator::describe(TypeBuilder<CraneOperator>& t) {
    t.op("Triggered", &CraneOperator::Triggered).op("Rehang", &CraneOperator::Rehang);
    t.field("dist_from_center", &CraneOperator::dist_from_center)
        .field("rtime", &CraneOperator::rtime)
        .field("triggeredCount", &CraneOperator::triggeredCount)
        .field("swingAngle", [](const CraneOperator& c) {
            SceneObject* o = c.RotObj.get();
            if (!o) return FieldValue::ofNumber(0);
            Vec3 e = o->transform().localEulerAngles();
            float a = c.axis == RevAxis::X ? e.x : c.axis == RevAxis::Y ? e.y : e.z;
            // Angles past 180 read as negative, so 355 shows as -5.
            return FieldValue::ofNumber(a > 180 ? a - 360 : a);
        });
}

void CraneOperator::start() {
    SceneObject* o = RotObj.get();
    if (!o) return;
    Vec3 e = o->transform().localEulerAngles();
    // A reference into e: writing a changes only the chosen axis of the pose.
    float& a = axis == RevAxis::X ? e.x : axis == RevAxis::Y ? e.y : e.z;
    float start = a;
    // The arm is first put at one end, as the tween runs from the current pose. Built at 10 with
    // amplitude 5, it starts at 15 and swings to 5 and back.
    a = start + dist_from_center;
    o->transform().setLocalEulerAngles(e);
    a = start - dist_from_center;
    Axes only = axis == RevAxis::X ? Axes::X : axis == RevAxis::Y ? Axes::Y : Axes::Z;
    Tween::rotateTo(o, e, rtime).axes(only).local().ease(Ease::InOutSine).loop(LoopType::PingPong);
}

void CraneOperator::Triggered() {
    ++triggeredCount;
    setActive(Rope, false);
}

void CraneOperator::Rehang() {
    setActive(Rope, true);
}

}  // namespace skid
