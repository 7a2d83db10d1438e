/*
 * Limits how far the camera draws one layer, picking the distance once at start from the render
 * quality in force at that moment.
 */
#include "gameplay/CameraRenderingScript.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderQuality.h"

namespace skid {

SKID_REGISTER_COMPONENT(CameraRenderingScript)

void CameraRenderingScript::describe(TypeBuilder<CameraRenderingScript>& t) {
    t.field("layer12", [](const CameraRenderingScript& c) {
        Camera* cam = c.engine().findComponent<Camera>();
        return FieldValue::ofNumber(cam ? cam->layerCullDistances[kDetailLayer] : -1);
    });
}

void CameraRenderingScript::start() {
    Camera* cam = object()->getComponent<Camera>();
    if (!cam) cam = engine().findComponent<Camera>();
    if (!cam) return;
    // Zero gives a layer no distance of its own, so any earlier limits go before the detail layer
    // gets its one.
    cam->layerCullDistances.fill(0);
    const bool low = renderQuality(engine()) == RenderQuality::Low;
    cam->layerCullDistances[kDetailLayer] = low ? kLowDetailDistance : kDetailDistance;
}

}  // namespace skid
