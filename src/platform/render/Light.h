#pragma once
// The directional sun: it shines along its object's forward axis.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace skid {

class Light : public ComponentOf<Light> {
    SKID_COMPONENT(Light)
public:
    Color color = Color::white();
    float intensity = 1.0f;
    static void describe(TypeBuilder<Light>& t) { t.field("intensity", &Light::intensity); }
};

}  // namespace skid
