#include "customise/PickerFraming.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasSize.h"

namespace skid {

SKID_REGISTER_COMPONENT(PickerFraming)

void PickerFraming::awake() {
    basePosition_ = transform().localPosition;
    baseScale_ = transform().localScale;
}

void PickerFraming::lateUpdate() {
    SceneObject* parent = object()->parent();
    const Camera* cam = parent ? parent->getComponent<Camera>() : nullptr;
    if (!cam || basePosition_.z <= 0) return;
    // The canvas spans the 3D view, so its shape is the view's.
    const Vec2 canvas = CanvasSize::of(engine());
    const float aspect = canvas.x / canvas.y;
    // The view as placed, and as drawn: a camera that widens narrow views needs less shrinking.
    const float refHalfWidth =
        basePosition_.z * std::tan(cam->fieldOfView * 0.5f * kRadiansPerDegree) * kReferenceAspect;
    const float halfWidth =
        basePosition_.z * std::tan(cam->verticalFov(aspect) * 0.5f * kRadiansPerDegree) * aspect;
    scale = std::min(1.0f, halfWidth / refHalfWidth);
    // Its distance from the view's right edge shrinks with it.
    Transform& t = transform();
    t.localPosition.x = halfWidth - (refHalfWidth - basePosition_.x) * scale;
    t.localScale = baseScale_ * scale;
}

}  // namespace skid
