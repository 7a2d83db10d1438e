#pragma once
// The game's icon, drawn in code at any size: the desktop's icons at build time and the
// window's icon at start come from this one drawing.
#include "platform/render/Pixels.h"

namespace skid {

// A square icon `size` pixels wide (16 to 1024): a car sliding on a night road under the
// splash's sky, on a rounded tile.
Pixels appIcon(int size);

}  // namespace skid
