#pragma once
// The nearest thing a ray cast reached.
#include "platform/core/Math.h"

namespace skid {

class Collider;
class Rigidbody;
class SceneObject;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // null for a collider without a body
    SceneObject* object = nullptr;   // the collider's object
};

}  // namespace skid
