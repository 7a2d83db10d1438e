#pragma once
// Conversions between our value types and Bullet's. Both use the same axes (x right, y up,
// z forward) and the same quaternion convention, so the numbers pass straight through.
#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace skid::bt {

inline btVector3 vec(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 vec(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
inline btQuaternion quat(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat quat(const btQuaternion& q) {
    return {float(q.x()), float(q.y()), float(q.z()), float(q.w())};
}
inline btTransform pose(Vec3 p, Quat q) {
    return btTransform(quat(q), vec(p));
}

}  // namespace skid::bt
