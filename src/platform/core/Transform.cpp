/*
 * Keeps a pose relative to the parent object and works out world values on request. The readers
 * climb the parent chain until they reach an object without a parent, so their cost grows with
 * depth. World setters convert into the parent's space and write only the local fields, so
 * children follow a moved parent without being updated.
 */
#include "platform/core/Transform.h"

#include <cmath>

#include "platform/core/SceneObject.h"

namespace skid {
namespace {
const Transform* parentOf(const Transform& t) {
    SceneObject* p = t.owner().parent();
    return p ? &p->transform() : nullptr;
}
}  // namespace

Vec3 Transform::position() const {
    const Transform* p = parentOf(*this);
    return p ? p->transformPoint(localPosition) : localPosition;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parentOf(*this);
    localPosition = p ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parentOf(*this);
    return p ? (p->rotation() * localRotation).normalized() : localRotation;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parentOf(*this);
    localRotation = p ? (p->rotation().inverse() * world).normalized() : world.normalized();
}

// Scales are multiplied without the rotations between them, so the result is only approximate for
// a rotated child under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    const Transform* p = parentOf(*this);
    return p ? p->lossyScale().scaled(localScale) : localScale;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    // Scale, then rotation, then offset. Unrotated at (1, 0, 0) with scale 2, local (3, 0, 0)
    // becomes (7, 0, 0) in the parent.
    Vec3 inParent = localRotation.rotate(local.scaled(localScale)) + localPosition;
    const Transform* p = parentOf(*this);
    return p ? p->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Transform* p = parentOf(*this);
    Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    Vec3 v = localRotation.inverse().rotate(inParent - localPosition);
    // An axis scaled to zero cannot be undone, so its coordinate comes back as 0 instead of
    // infinity or NaN.
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
    return {safeDiv(v.x, localScale.x), safeDiv(v.y, localScale.y), safeDiv(v.z, localScale.z)};
}

void Transform::translate(Vec3 delta, bool worldSpace) {
    if (worldSpace)
        setPosition(position() + delta);
    else
        setPosition(position() + transformDirection(delta));
}

void Transform::rotate(Vec3 eulerDegrees, bool worldSpace) {
    Quat q = Quat::euler(eulerDegrees);
    if (worldSpace)
        setRotation(q * rotation());
    else
        localRotation = (localRotation * q).normalized();
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 f = (target - position()).normalized();
    if (f.length() < 1e-6f) return;
    float yaw = degrees(std::atan2(f.x, f.z));
    float pitch = degrees(-std::asin(std::fmax(-1.0f, std::fmin(1.0f, f.y))));
    (void)worldUp;
    setRotation(Quat::euler(pitch, yaw, 0));
}

}  // namespace skid
