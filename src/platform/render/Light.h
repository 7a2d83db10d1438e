#pragma once
// A light. The directional one is the sun: it shines along its object's forward axis, and the
// brightest wins. Point lights (a showroom's key and rim lights, a street lamp) light what lies
// within their range from their object's position; the renderer takes the nearest few.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace skid {

enum class LightType { Directional, Point };

class Light : public ComponentOf<Light> {
    SKID_COMPONENT(Light)
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;  // point lights: metres to where the light has faded to nothing
    static void describe(TypeBuilder<Light>& t) {
        t.field("intensity", &Light::intensity);
        t.field("range", &Light::range);
    }
};

}  // namespace skid
