#pragma once
// What a collision callback is told about the other side of a new contact.
#include "platform/core/Math.h"

namespace skid {

class Collider;
class Rigidbody;
class SceneObject;

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its body, if it has one
    SceneObject* object = nullptr;   // its scene object (carries the tag)
    Vec3 point;                      // world contact point
    Vec3 normal;                     // world contact normal, pointing towards the receiver
    Vec3 relativeVelocity;           // the other's velocity at the point minus the receiver's
    float impulse = 0;               // total impulse the solver applied in the first step, N s
};

}  // namespace skid
