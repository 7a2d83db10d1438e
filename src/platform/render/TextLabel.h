#pragma once
// Text in the world (speed-trap signs, distance markers), drawn facing the camera.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace skid {

class TextLabel : public ComponentOf<TextLabel> {
    SKID_COMPONENT(TextLabel)
public:
    std::string text;
    Color color = Color::white();
    float size = 1.0f;  // height of a line in world units
    static void describe(TypeBuilder<TextLabel>& t) { t.field("text", &TextLabel::text); }
};

}  // namespace skid
