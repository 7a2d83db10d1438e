#pragma once
// Something drawn on the canvas: the base of Text and Image. A graphic with raycastTarget
// catches presses (and blocks what lies under it).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace skid {

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
};

}  // namespace skid
