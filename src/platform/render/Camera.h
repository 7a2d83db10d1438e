#pragma once
// A camera at its object's transform, looking along its forward axis. The highest `depth`
// active camera draws the scene; per-layer cull distances hide small things far away.
#include <array>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace skid {

class Camera : public ComponentOf<Camera> {
    SKID_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 1000.0f;
    int depth = 0;
    Color background = Color::hex(0x87b5e0);
    // Views narrower than this widen their vertical angle so the sides stay in view (0: never).
    float minAspect = 0;
    // 0 for a layer means "use farClip".
    std::array<float, 32> layerCullDistances{};

    // The vertical angle, in degrees, that a view of this shape is drawn with.
    float verticalFov(float aspect) const {
        if (minAspect <= 0 || aspect <= 0 || aspect >= minAspect) return fieldOfView;
        return 2 * std::atan(std::tan(fieldOfView * 0.5f * kRadiansPerDegree) * minAspect / aspect) /
               kRadiansPerDegree;
    }

    static void describe(TypeBuilder<Camera>& t) {
        t.field("fieldOfView", &Camera::fieldOfView).field("farClip", &Camera::farClip);
    }
};

}  // namespace skid
