#pragma once
// A route-authoring aid: each press of the primary pointer drops a route point on the ground
// straight under the pointer's place on the camera's near plane, as a child of this object.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace skid {

class PointsCreator : public ComponentOf<PointsCreator> {
    SKID_COMPONENT(PointsCreator)
public:
    Handle<Camera> Cam;
    std::string pathPoint;  // template path of a route point

    void update() override;
    // The pointer's canvas point on the camera's near plane.
    static Vec3 screenToWorld(const Camera& cam, Vec2 canvasPoint);
    static void describe(TypeBuilder<PointsCreator>& t);
};

}  // namespace skid
