/*
 * Each frame measures the distance from this object to the player car, writes it on the label,
 * turns the label and eases it towards its height. Without a player car the label stays as it was.
 */
#include "gameplay/DistanceDisplayCheck.h"

#include <algorithm>
#include <cmath>

#include "gameplay/GameManager.h"
#include "platform/core/Engine.h"

namespace skid {

SKID_REGISTER_COMPONENT(DistanceDisplayCheck)

void DistanceDisplayCheck::describe(TypeBuilder<DistanceDisplayCheck>& t) {
    t.field("distance", &DistanceDisplayCheck::distance);
    t.field("labelHeight", [](const DistanceDisplayCheck& d) {
        SceneObject* o = d.DistanceObj.get();
        return FieldValue::ofNumber(o ? o->transform().localPosition.y : 0);
    });
}

void DistanceDisplayCheck::update() {
    GameManager* gm = GameManager::_instance.get();
    SceneObject* car = gm ? gm->myPlayer.get() : nullptr;
    if (!car) return;
    Vec3 d = car->transform().position() - transform().position();
    float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A float too large for int must not be converted; such a length, or a NaN, counts as 0.
    distance = len < 2.0e9f ? int(len) : 0;
    if (TextLabel* t = DistanceTxt.get()) t->text = std::to_string(distance) + " YD";
    SceneObject* label = DistanceObj.get();
    if (!label) return;
    label->transform().lookAt(car->transform().position());
    float heading = label->transform().localEulerAngles().y;
    // Only the heading is kept, so the label stays upright, and the half turn makes its other side
    // face the car.
    label->transform().setLocalEulerAngles({0, heading - 180, 0});
    Vec3 at = label->transform().localPosition;
    TempPos = {at.x, float(distance) * 0.25f, at.z};
    // A 0.02 s frame covers a fifth of the gap; the cap stops frames longer than 0.1 s from
    // overshooting.
    float k = std::min(1.0f, float(engine().time().deltaTime) * 10.0f);
    label->transform().localPosition = at + (TempPos - at) * k;
}

}  // namespace skid
