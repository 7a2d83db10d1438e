#pragma once
// Gives the main camera a short draw distance for drawing layer 12 (small roadside detail),
// so those objects are not drawn beyond 175 units (120 at the low quality level, where the fog
// is nearer too); every other layer uses the far plane.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace skid {

class CameraRenderingScript : public ComponentOf<CameraRenderingScript> {
    SKID_COMPONENT(CameraRenderingScript)
public:
    static constexpr int kDetailLayer = 12;
    static constexpr float kDetailDistance = 175;
    static constexpr float kLowDetailDistance = 120;

    void start() override;
    static void describe(TypeBuilder<CameraRenderingScript>& t);
};

}  // namespace skid
