/*
 * Stores only values relative to the parent and works out world values on each call. Nothing is
 * cached, so a change to a parent shows at once in its descendants, and the cost of a world query
 * grows with depth. Writing a local field directly is therefore enough; no update call has to
 * follow.
 */
#pragma once
// Position, rotation and scale of a scene object relative to its parent, with world views.
#include "platform/core/Math.h"

namespace skid {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::one();

    Vec3 localEulerAngles() const { return localRotation.toEuler(); }
    void setLocalEulerAngles(Vec3 degrees) { localRotation = Quat::euler(degrees); }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().toEuler(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    // Multiplies the scales axis by axis and ignores rotations between them, so it is inexact
    // under a rotated child of an unevenly scaled parent.
    Vec3 lossyScale() const;

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    // Directions use rotation only; position and scale have no effect.
    Vec3 transformDirection(Vec3 local) const { return rotation().rotate(local); }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse().rotate(world); }
    Vec3 forward() const { return transformDirection(Vec3::forward()); }
    Vec3 right() const { return transformDirection(Vec3::right()); }
    Vec3 up() const { return transformDirection(Vec3::up()); }

    void translate(Vec3 delta, bool worldSpace = false);
    void rotate(Vec3 eulerDegrees, bool worldSpace = false);
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

    SceneObject& owner() const { return owner_; }

private:
    // The parent is looked up through the owner on each call, so the owner must outlive this.
    SceneObject& owner_;
};

}  // namespace skid
